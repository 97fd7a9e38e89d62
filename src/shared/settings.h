#pragma once
// The per-user settings store: one registry key per application and section, each setting a
// string value.

#include <string>

namespace modSharedCode {

// Under HKEY_CURRENT_USER; each tool's settings lie in <this>\<application>\<section>.
inline constexpr const char* kSettingsKey = "Software\\Kestrum Software";

// The stored text, or `defaultValue` when the setting (or the store) cannot be read.
std::string ReadSetting(const std::string& application, const std::string& section, const std::string& key,
                        const std::string& defaultValue);
// Raises win::VbError when the store refuses the value.
void WriteSetting(const std::string& application, const std::string& section, const std::string& key,
                  const std::string& value);
// Removing a setting that is not there does nothing; other failures raise win::VbError.
void RemoveSetting(const std::string& application, const std::string& section, const std::string& key);

}  // namespace modSharedCode
