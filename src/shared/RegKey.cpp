/*
 * Wraps one registry handle and turns registry calls into true or false, with the reason kept in
 * two fields. An operation settles which key to use, clears the internal error, then passes the
 * Win32 results through Record; misuse goes through Refuse instead. The internal code outranks the
 * Win32 one when the error is read, so it has to be cleared first or a new Win32 failure would
 * stay hidden behind an old refusal.
 */
#include "shared/RegKey.h"

#include <vector>

#include "win/ansi_text.h"
#include "win/os_version.h"

namespace {

bool IsStringType(win::DWORD type) {
  return type == win::REG_SZ || type == win::REG_EXPAND_SZ || type == win::REG_LINK || type == win::REG_MULTI_SZ;
}

std::string Ansi(const std::string& text) { return win::AnsiFromUtf8(text); }

}  // namespace

RegKey::~RegKey() {
  // The result is dropped, since nobody can ask this object for it any more.
  if (m_hKey != 0) win::RegCloseKey(m_hKey);
}

// Without a NUL, find gives npos and substr keeps the whole text.
std::string RegKey::TrimAtNull(const std::string& text) { return text.substr(0, text.find('\0')); }

win::DWORD RegKey::GetPlatformId() {
  win::OSVERSIONINFOA info{};
  // Windows reads this size to tell which record layout it was given, so it must be set before the
  // call.
  info.dwOSVersionInfoSize = sizeof info;
  return win::GetVersionExA(&info) ? info.dwPlatformId : 0;
}

win::HKEY RegKey::KeyFor(win::HKEY key) {
  if (key == 0) key = m_hKey;
  if (key == 0) Refuse(kNoKeyOpen);
  return key;
}

bool RegKey::Record(win::LONG apiError) {
  m_apiError = apiError;
  return apiError == win::ERROR_SUCCESS;
}

bool RegKey::Refuse(std::int32_t internalError) {
  // Clears the code of an earlier Win32 call, which has nothing to do with this refusal.
  m_apiError = 0;
  m_internalError = internalError;
  return false;
}

std::string RegKey::GetErrorDescription() const {
  auto systemMessage = [this] {
    std::vector<char> buffer(2048, '\0');
    // When Windows has no text for the code, the zeroed buffer stays as it is and the message is
    // "".
    win::FormatMessageA(win::FORMAT_MESSAGE_FROM_SYSTEM, nullptr, static_cast<win::DWORD>(m_apiError), 0, buffer.data(),
                        static_cast<win::DWORD>(buffer.size()), nullptr);
    return win::Utf8FromAnsi(TrimAtNull(std::string(buffer.data(), buffer.size())));
  };
  switch (m_internalError) {
    case kBufferTooSmall:
      return "Insufficient buffer length. Please supplu more buffer.";
    case kWrongType:
      return "Internal error: Data type supplied is invalid.";
    case kCloseFailed:
      return "Internal error: Failed to close previous key.\r\n" + systemMessage();
    case kNoKeyOpen:
      return "Internal error: Registry operation without opening a key.";
    case kNoError:
      return systemMessage();
    default:
      return {};
  }
}

void RegKey::hKey(win::HKEY newKey) {
  if (m_hKey != 0 && !CloseKey()) {
    // CloseKey has just recorded the Win32 code, which GetErrorDescription adds to its text. The
    // new handle is not adopted, so it still belongs to the caller.
    m_internalError = kCloseFailed;
    return;
  }
  m_apiError = 0;
  m_internalError = kNoError;
  m_hKey = newKey;
}

bool RegKey::CloseKey() {
  if (m_hKey == 0) return Refuse(kNoKeyOpen);
  m_internalError = kNoError;
  // A failed close keeps the handle, so the object still holds it and the call can be repeated.
  if (!Record(win::RegCloseKey(m_hKey))) return false;
  m_hKey = 0;
  return true;
}

bool RegKey::HoldNewKey(win::LONG (*open)(win::HKEY, const char*, win::HKEY*), win::HKEY root,
                        const std::string& subKey) {
  if (m_hKey != 0 && !CloseKey()) {
    m_internalError = kCloseFailed;
    return false;
  }
  m_internalError = kNoError;
  win::HKEY opened = 0;
  const bool done = Record(open(root, Ansi(subKey).c_str(), &opened));
  // The previous key is closed by now, so a failed open leaves the object holding no key.
  m_hKey = done ? opened : 0;
  return done;
}

bool RegKey::CreateKey(win::HKEY root, const std::string& subKey) {
  return HoldNewKey(&win::RegCreateKeyA, root, subKey);
}

bool RegKey::OpenKey(win::HKEY root, const std::string& subKey) { return HoldNewKey(&win::RegOpenKeyA, root, subKey); }

bool RegKey::QueryValue(const std::string& subKey, std::string& value, win::HKEY key) {
  key = KeyFor(key);
  if (key == 0) return false;
  m_internalError = kNoError;
  const std::string path = Ansi(subKey);
  win::LONG size = 0;
  // Without a buffer the call only reports the length in bytes; the second call then fills a text
  // of that length.
  if (!Record(win::RegQueryValueA(key, path.c_str(), nullptr, &size))) return false;
  std::string text(static_cast<std::size_t>(size), ' ');
  if (!Record(win::RegQueryValueA(key, path.c_str(), text.data(), &size))) return false;
  value = win::Utf8FromAnsi(TrimAtNull(text));
  return true;
}

bool RegKey::QueryValueEx(const std::string& name, win::DWORD sizeLimit, win::DWORD& type, win::BYTE* buffer,
                          win::HKEY key) {
  key = KeyFor(key);
  if (key == 0) return false;
  m_internalError = kNoError;
  const std::string valueName = Ansi(name);
  win::DWORD size = 0;
  if (!Record(win::RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size))) return false;
  // A value of 300 bytes against a limit of 256 leaves 300 in GetErrorData and the buffer
  // untouched, with `type` already set.
  if (size > sizeLimit) {
    m_errorData = static_cast<std::int32_t>(size);
    return Refuse(kBufferTooSmall);
  }
  // `size` goes in as the capacity and is at most `sizeLimit` here, so a value that has grown
  // since the first call fails instead of running past the buffer.
  return Record(win::RegQueryValueExA(key, valueName.c_str(), nullptr, &type, buffer, &size));
}

bool RegKey::QueryValueEx_SZ(const std::string& name, std::string& value, win::HKEY key) {
  key = KeyFor(key);
  if (key == 0) return false;
  m_internalError = kNoError;
  const std::string valueName = Ansi(name);
  win::DWORD type = 0;
  win::DWORD size = 0;
  Record(win::RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size));
  // A missing value leaves the type at 0 and so ends here too.
  if (type != win::REG_SZ) return Refuse(kWrongType);
  // Reached with a string type but a failed call; Record has already kept the code.
  if (m_apiError != win::ERROR_SUCCESS) return false;
  std::string text(size, ' ');
  if (!Record(win::RegQueryValueExA(key, valueName.c_str(), nullptr, &type, reinterpret_cast<win::BYTE*>(text.data()),
                                    &size)))
    return false;
  // The second call sets `size` to the bytes it copied, so the padding blanks are dropped if the
  // value has shrunk, and a value stored without a NUL is kept whole.
  value = win::Utf8FromAnsi(TrimAtNull(text.substr(0, size)));
  return true;
}

bool RegKey::SetValueEx(const std::string& name, win::DWORD size, win::DWORD type, const win::BYTE* data,
                        win::HKEY key) {
  key = KeyFor(key);
  if (key == 0) return false;
  // Strings belong to SetValueEx_SZ, which converts them to ANSI; the bytes here are stored as
  // given.
  if (IsStringType(type)) return Refuse(kWrongType);
  m_internalError = kNoError;
  return Record(win::RegSetValueExA(key, Ansi(name).c_str(), 0, type, data, size));
}

bool RegKey::SetValueEx_SZ(const std::string& name, const std::string& value, win::DWORD type, win::HKEY key) {
  key = KeyFor(key);
  if (key == 0) return false;
  if (!IsStringType(type)) return Refuse(kWrongType);
  m_internalError = kNoError;
  const std::string text = Ansi(value);
  // The Windows 95 family counts the terminating NUL, the NT family does not.
  const std::size_t size = text.size() + (GetPlatformId() == win::VER_PLATFORM_WIN32_WINDOWS ? 1 : 0);
  return Record(win::RegSetValueExA(key, Ansi(name).c_str(), 0, type, reinterpret_cast<const win::BYTE*>(text.c_str()),
                                    static_cast<win::DWORD>(size)));
}
