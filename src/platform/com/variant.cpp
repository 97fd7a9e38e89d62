#include "com/variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "win/ansi_text.h"
#include "win/vb_error.h"

namespace com {
namespace {

[[noreturn]] void RaiseTypeMismatch() { throw win::VbError(win::vbErrTypeMismatch); }

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A number written in the text, blanks around it allowed; error 13 for anything else, as CDbl("abc").
double ParseNumber(std::string_view text) {
  text = Trimmed(text);
  // from_chars takes a leading minus but no plus, so "+5" is cut to "5" first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which are no numbers to CDbl.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    RaiseTypeMismatch();
  return value;
}

std::int32_t RoundToLong(double value) {
  // CLng rounds halves to the even neighbour, which is what nearbyint does by default.
  const double rounded = std::nearbyint(value);
  // The negated range test also catches NaN, for which both comparisons are false; casting such a
  // value would be undefined. 2147483647.4 rounds to 2147483647 and passes, 2147483647.5 rounds to
  // 2147483648 and overflows.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
    throw win::VbError(win::vbErrOverflow);
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

VariantType Variant::Type() const {
  // The entries follow the order of the alternatives in m_value, so the two must change together:
  // index 2 is the int32 and gives vbLong.
  constexpr VariantType kTypes[] = {vbEmpty, vbBoolean, vbLong, vbDouble, vbString, vbObject};
  return kTypes[m_value.index()];
}

bool Variant::ToBool() const {
  // The two words are tried before numbers: " true " is true, "0" is false, "-3" is true, and
  // "abc" ends in a type mismatch.
  if (const auto* text = std::get_if<std::string>(&m_value)) {
    if (win::EqualsIgnoreCase(Trimmed(*text), "True")) return true;
    if (win::EqualsIgnoreCase(Trimmed(*text), "False")) return false;
  }
  return ToDouble() != 0;
}

double Variant::ToDouble() const {
  switch (Type()) {
    case vbEmpty:
      return 0;
    case vbBoolean:
      // True counts as -1, as in VB, and ToLong gives -1 for it too.
      return std::get<bool>(m_value) ? -1 : 0;
    case vbLong:
      return std::get<std::int32_t>(m_value);
    case vbDouble:
      return std::get<double>(m_value);
    case vbString:
      return ParseNumber(std::get<std::string>(m_value));
    case vbObject:
      break;
  }
  RaiseTypeMismatch();
}

std::int32_t Variant::ToLong() const {
  if (const auto* value = std::get_if<std::int32_t>(&m_value)) return *value;
  return RoundToLong(ToDouble());
}

std::string Variant::ToString() const {
  switch (Type()) {
    case vbEmpty:
      return {};
    case vbBoolean:
      return std::get<bool>(m_value) ? "True" : "False";
    case vbLong:
      return std::to_string(std::get<std::int32_t>(m_value));
    case vbDouble: {
      // CStr shows up to 15 significant digits and no trailing zeros.
      char text[32];
      // 0.1 + 0.2 comes out as "0.3" at this precision.
      std::snprintf(text, sizeof text, "%.15G", std::get<double>(m_value));
      return text;
    }
    case vbString:
      return std::get<std::string>(m_value);
    case vbObject:
      break;
  }
  RaiseTypeMismatch();
}

ComPtr<IUnknown> Variant::ToObject() const {
  if (IsEmpty()) return nullptr;
  if (const auto* object = std::get_if<ComPtr<IUnknown>>(&m_value)) return *object;
  RaiseTypeMismatch();
}

}  // namespace com
