#pragma once
// The Windows registry, ANSI forms, with Win32 return codes. Keys and values live in REGEDIT4
// text files in the prefix ("system.reg" for HKEY_LOCAL_MACHINE, "user.reg" for
// HKEY_CURRENT_USER and HKEY_USERS\.Default), rewritten atomically on every change and
// reread when another process changed them. HKEY_CLASSES_ROOT is HKEY_LOCAL_MACHINE\Software\Classes.
// Value data are ANSI bytes, stored as given.

#include <cstdint>
#include <string>

namespace win {

using HKEY = std::uint32_t;
using LONG = std::int32_t;
using DWORD = std::uint32_t;
using BYTE = std::uint8_t;

inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_LINK = 6;
inline constexpr DWORD REG_MULTI_SZ = 7;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_OUTOFMEMORY = 14;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_BAD_PATHNAME = 161;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_NOACCESS = 998;
inline constexpr LONG ERROR_BADDB = 1009;
inline constexpr LONG ERROR_CANTWRITE = 1013;
inline constexpr LONG ERROR_KEY_DELETED = 1018;

// Opened keys get fresh handle numbers that name the key by its path, so they stay valid when
// the file is read again; a key deleted while open answers ERROR_KEY_DELETED. A null or empty
// sub-key gives back the handle passed in (RegCreateKeyA: for a predefined root; for an opened
// key a new handle to it). On failure the result is 0, except for a handle that is not valid,
// where it is left as it was, as on Windows.
LONG RegOpenKeyA(HKEY key, const char* subKey, HKEY* result);
LONG RegCreateKeyA(HKEY key, const char* subKey, HKEY* result);
LONG RegCloseKey(HKEY key);
// The default value of a sub-key (REG_SZ); `size` in bytes including the terminating NUL.
LONG RegQueryValueA(HKEY key, const char* subKey, char* data, LONG* size);
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValueA(HKEY key, const char* valueName);
// Deletes a key without sub-keys, as on Windows NT.
LONG RegDeleteKeyA(HKEY key, const char* subKey);
LONG RegEnumKeyA(HKEY key, DWORD index, char* name, DWORD size);

// Holds back the writing of the registry files while it lives: the changes of this process stay
// in memory (its own calls see them), from the first of them no other process writes the
// registry, and Commit writes each changed file once. How a server registers its many keys with one rewrite. Ended
// without Commit, it drops its changes. A batch begun inside another joins it.
class RegistryBatch {
 public:
  RegistryBatch();
  ~RegistryBatch();
  RegistryBatch(const RegistryBatch&) = delete;
  RegistryBatch& operator=(const RegistryBatch&) = delete;

  // ERROR_SUCCESS, or ERROR_CANTWRITE when a changed file could not be written.
  LONG Commit();

 private:
  bool m_open = true;
};

// Why the registry files of the prefix cannot be used ("<file>:<line>: <what>"), or empty.
// While one does not parse, every call fails with ERROR_BADDB and the file is left untouched.
std::string RegistryLoadError();

inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x200;
// The system text of an error code, ending in CR LF as Windows' texts do; 0 when unknown.
DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD languageId, char* buffer, DWORD size,
                     void* arguments);

}  // namespace win
