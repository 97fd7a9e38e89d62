/*
 * Reads, writes and removes string values in the registry, with one key for each application and
 * section. ReadSetting turns a failed open or query into the caller's default, while the two
 * changing routines hand Windows error codes to RaiseStoreError, which throws. Both of them
 * convert value names from UTF-8 to ANSI before calling the registry.
 */
#include "shared/settings.h"

#include <vector>

#include "shared/RegKey.h"
#include "win/ansi_text.h"
#include "win/vb_error.h"

namespace modSharedCode {
namespace {

std::string KeyPath(const std::string& application, const std::string& section) {
  return std::string(kSettingsKey) + "\\" + application + "\\" + section;
}

[[noreturn]] void RaiseStoreError(win::LONG code) {
  std::vector<char> text(2048, '\0');
  win::FormatMessageA(win::FORMAT_MESSAGE_FROM_SYSTEM, nullptr, static_cast<win::DWORD>(code), 0, text.data(),
                      static_cast<win::DWORD>(text.size()), nullptr);
  // The buffer starts zeroed, so a code without a system message gives an empty text and falls to
  // the numbered one below. System messages end in a line break, which the loop takes off.
  std::string description = win::Utf8FromAnsi(text.data());
  while (!description.empty() && (description.back() == '\n' || description.back() == '\r')) description.pop_back();
  if (description.empty()) description = "Registry error " + std::to_string(code);
  // The error number is the same for every Windows code; the cause is told only by the
  // description.
  throw win::VbError(win::vbErrInvalidProcedureCall, description);
}

}  // namespace

std::string ReadSetting(const std::string& application, const std::string& section, const std::string& key,
                        const std::string& defaultValue) {
  RegKey store;
  std::string value;
  if (store.OpenKey(win::HKEY_CURRENT_USER, KeyPath(application, section)) && store.QueryValueEx_SZ(key, value))
    return value;
  return defaultValue;
}

void WriteSetting(const std::string& application, const std::string& section, const std::string& key,
                  const std::string& value) {
  RegKey store;
  if (!store.CreateKey(win::HKEY_CURRENT_USER, KeyPath(application, section))) RaiseStoreError(store.GetLastError());
  // Stored with its terminating NUL, as a REG_SZ value should be, so the registry file shows it as text.
  const std::string text = win::AnsiFromUtf8(value);
  // The size counts the terminating NUL: "abc" is written as 4 bytes and an empty value as 1.
  const win::LONG result =
      win::RegSetValueExA(store.hKey(), win::AnsiFromUtf8(key).c_str(), 0, win::REG_SZ,
                          reinterpret_cast<const win::BYTE*>(text.c_str()), static_cast<win::DWORD>(text.size() + 1));
  if (result != win::ERROR_SUCCESS) RaiseStoreError(result);
}

void RemoveSetting(const std::string& application, const std::string& section, const std::string& key) {
  RegKey store;
  if (!store.OpenKey(win::HKEY_CURRENT_USER, KeyPath(application, section))) {
    // Without the section's key the value cannot exist either, so there is nothing left to remove.
    if (store.GetLastError() == win::ERROR_FILE_NOT_FOUND) return;
    RaiseStoreError(store.GetLastError());
  }
  const win::LONG result = win::RegDeleteValueA(store.hKey(), win::AnsiFromUtf8(key).c_str());
  if (result != win::ERROR_SUCCESS && result != win::ERROR_FILE_NOT_FOUND) RaiseStoreError(result);
}

}  // namespace modSharedCode
