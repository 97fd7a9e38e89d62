#include "profile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files.h"
#include "profile_document.h"
#include "vb_error.h"

namespace win {
namespace {

std::string ProfilePath(const char* fileName) {
  const std::string name = fileName ? fileName : "win.ini";
  if (name.find_first_of("\\/") == std::string::npos) return "C:\\Windows\\" + name;
  return name;
}

// Names passed in lose their surrounding spaces, as on Windows (tabs stay).
std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The file's text, or nullopt when there is no such file; a file that cannot be read raises.
std::optional<std::string> ReadProfile(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  return ReadAllBytes(path);
}

std::uint32_t CopyString(std::string_view text, char* buffer, std::uint32_t size) {
  const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<std::uint32_t>(count);
}

// Each name NUL-ended and a second NUL after the last; what does not fit is cut so that the
// buffer still ends in two NULs. Windows answers a list that fills the buffer exactly as one that
// does not fit: size - 2.
std::uint32_t CopyList(const std::vector<std::string>& names, char* buffer, std::uint32_t size) {
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::string joined;
  for (const std::string& name : names) joined.append(name).append(1, '\0');
  if (joined.size() + 1 < size) {
    std::memcpy(buffer, joined.data(), joined.size());
    buffer[joined.size()] = '\0';
    return static_cast<std::uint32_t>(joined.size());
  }
  std::memcpy(buffer, joined.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// Reads the file, applies `change` and writes the file back when it changed.
template <typename Change>
bool Rewrite(const char* fileName, Change change) {
  const std::string path = ProfilePath(fileName);
  try {
    ProfileDocument document(ReadProfile(path).value_or(""));
    if (change(document)) ReplaceFileAtomically(path, document.Text());
    return true;
  } catch (const VbError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

std::uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                                       std::uint32_t size, const char* fileName) {
  if (!buffer || size == 0) return 0;
  std::string_view fallback = defaultValue ? defaultValue : "";
  while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
  // The list of sections never falls back on the default: a file that is missing has none. A
  // section that is there without keys lists none; a missing one gives the default.
  const auto nothingFound = [&] { return section ? CopyString(fallback, buffer, size) : CopyList({}, buffer, size); };
  try {
    const std::optional<std::string> text = ReadProfile(ProfilePath(fileName));
    if (!text) return nothingFound();
    const ProfileDocument document(*text);
    if (!section) return CopyList(document.SectionNames(), buffer, size);
    if (!key) {
      const std::optional<std::vector<std::string>> keys = document.KeyNames(TrimSpaces(section));
      return keys ? CopyList(*keys, buffer, size) : CopyString(fallback, buffer, size);
    }
    const std::optional<std::string> value = document.Value(TrimSpaces(section), TrimSpaces(key));
    return CopyString(value ? Unquote(*value) : fallback, buffer, size);
  } catch (const VbError&) {
    return nothingFound();
  } catch (const std::bad_alloc&) {
    buffer[0] = '\0';
    return 0;
  }
}

bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName) {
  // Also the flush call (all three null): nothing is cached here, and Windows answers it with FALSE.
  if (!section) return false;
  return Rewrite(fileName, [&](ProfileDocument& document) {
    if (!key) return document.DeleteSection(TrimSpaces(section));
    if (!value) return document.DeleteKey(TrimSpaces(section), TrimSpaces(key));
    return document.SetValue(TrimSpaces(section), TrimSpaces(key), value);
  });
}

bool WritePrivateProfileSectionA(const char* section, const char* data, const char* fileName) {
  if (!section) return false;
  return Rewrite(fileName, [&](ProfileDocument& document) {
    if (!data) return document.DeleteSection(TrimSpaces(section));
    std::vector<std::string> lines;
    for (const char* entry = data; *entry; entry += std::strlen(entry) + 1) lines.emplace_back(entry);
    return document.ReplaceSection(TrimSpaces(section), lines);
  });
}

}  // namespace win
