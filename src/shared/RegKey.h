#pragma once
// One open registry key with the last failure kept instead of raised: the Win32 code of the last
// registry call, and an internal code of this class for misuse. Texts are UTF-8; the registry
// holds them in the ANSI code page.

#include <cstdint>
#include <string>

#include "win/registry.h"

class RegKey {
 public:
  // The internal error codes.
  enum : std::int32_t {
    kNoError = 0,
    kNoKeyOpen = -1,
    kCloseFailed = -2,
    kWrongType = -3,
    kBufferTooSmall = -4,
  };

  RegKey() = default;
  ~RegKey();
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;

  // The size in bytes that QueryValueEx needed when it failed with kBufferTooSmall.
  std::int32_t GetErrorData() const { return m_errorData; }
  std::string GetErrorDescription() const;
  // The internal error when there is one, else the Win32 code of the last registry call.
  std::int32_t GetLastError() const { return m_internalError != kNoError ? m_internalError : m_apiError; }

  win::HKEY hKey() const { return m_hKey; }
  // Adopts an open handle, which this object then closes.
  void hKey(win::HKEY newKey);

  bool CloseKey();
  bool CreateKey(win::HKEY root, const std::string& subKey);
  bool OpenKey(win::HKEY root, const std::string& subKey);

  // The query and set operations work on `key` when it is not 0, else on the held key.
  // The default (unnamed) value of `subKey`; `value` is changed only on success.
  bool QueryValue(const std::string& subKey, std::string& value, win::HKEY key = 0);
  // Raw bytes into the caller's buffer of `sizeLimit` bytes.
  bool QueryValueEx(const std::string& name, win::DWORD sizeLimit, win::DWORD& type, win::BYTE* buffer,
                    win::HKEY key = 0);
  // Plain string values (REG_SZ) only, cut at the first NUL; `value` is changed only on success.
  bool QueryValueEx_SZ(const std::string& name, std::string& value, win::HKEY key = 0);
  // Non-string types only.
  bool SetValueEx(const std::string& name, win::DWORD size, win::DWORD type, const win::BYTE* data, win::HKEY key = 0);
  // String types only (REG_SZ, REG_EXPAND_SZ, REG_LINK, REG_MULTI_SZ).
  bool SetValueEx_SZ(const std::string& name, const std::string& value, win::DWORD type, win::HKEY key = 0);

 private:
  static std::string TrimAtNull(const std::string& text);
  static win::DWORD GetPlatformId();

  // The key an operation works on; 0 (with kNoKeyOpen recorded) when there is none.
  win::HKEY KeyFor(win::HKEY key);
  // Closes the held key, then opens or creates another one and holds it.
  bool HoldNewKey(win::LONG (*open)(win::HKEY, const char*, win::HKEY*), win::HKEY root, const std::string& subKey);
  bool Record(win::LONG apiError);
  bool Refuse(std::int32_t internalError);

  win::HKEY m_hKey = 0;
  std::int32_t m_apiError = 0;
  std::int32_t m_internalError = kNoError;
  std::int32_t m_errorData = 0;
};
