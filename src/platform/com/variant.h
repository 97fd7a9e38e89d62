#pragma once
// The values late-bound calls pass: Empty, Boolean, Long, Double, String or an object, converted
// on reading as VB converts them (CBool, CLng, CDbl, CStr).

#include <cstdint>
#include <string>
#include <variant>

#include "com/com_ptr.h"

namespace com {

// VarType numbers.
enum VariantType : int {
  vbEmpty = 0,
  vbLong = 3,
  vbDouble = 5,
  vbString = 8,
  vbObject = 9,
  vbBoolean = 11,
};

class Variant {
 public:
  Variant() = default;
  Variant(bool value) : m_value(value) {}
  Variant(std::int32_t value) : m_value(value) {}
  Variant(double value) : m_value(value) {}
  Variant(std::string value) : m_value(std::move(value)) {}
  Variant(const char* value) : m_value(std::string(value)) {}
  Variant(ComPtr<IUnknown> value) : m_value(std::move(value)) {}
  // A raw pointer would silently become a Boolean.
  template <class T>
  Variant(T*) = delete;

  VariantType Type() const;
  bool IsEmpty() const { return Type() == vbEmpty; }

  // Conversions raise error 13 "Type mismatch" for values that have none (an object as a number,
  // "abc" as a Boolean) and error 6 "Overflow" outside the Long range.
  bool ToBool() const;
  std::int32_t ToLong() const;
  double ToDouble() const;
  std::string ToString() const;
  // Nothing for Empty.
  ComPtr<IUnknown> ToObject() const;

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  std::variant<std::monostate, bool, std::int32_t, double, std::string, ComPtr<IUnknown>> m_value;
};

}  // namespace com
