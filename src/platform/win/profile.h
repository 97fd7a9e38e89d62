#pragma once
// The INI profile functions, ANSI forms, with their Windows behaviour: section and key names
// compared without regard to case, values trimmed, results cut to the caller's buffer.
// A file name without a folder lies in C:\Windows. Nothing is cached: every call reads the
// file, and every change rewrites it atomically, keeping all the lines it does not touch.

#include <cstdint>

namespace win {

// Null section: all section names; null key: all keys of the section; each name NUL-ended,
// the list ended by a second NUL. Returns the characters copied, without the final NUL.
std::uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                                       std::uint32_t size, const char* fileName);
// Null value deletes the key, null key the section; all three null flush the cache.
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName);
// Replaces the whole section by "key=value" entries, NUL-separated and ended by two NULs;
// null data deletes the section.
bool WritePrivateProfileSectionA(const char* section, const char* data, const char* fileName);

}  // namespace win
