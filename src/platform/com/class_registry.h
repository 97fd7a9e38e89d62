#pragma once
// The few HKEY_CLASSES_ROOT operations the component registry needs, over the Win32-style calls.

#include <string>
#include <string_view>
#include <vector>

#include "win/registry.h"

namespace com::detail {

// A REG_SZ value of HKEY_CLASSES_ROOT\<path> ("" is the key's default value) into `data`.
// ERROR_FILE_NOT_FOUND when the key or the value is missing, ERROR_BADDB when it is not a string.
win::LONG ReadClassesValue(std::string_view path, std::string_view valueName, std::string& data);
// Creates the key as needed.
win::LONG WriteClassesValue(std::string_view path, std::string_view valueName, std::string_view data);
// Removes the key with all its sub-keys; ERROR_FILE_NOT_FOUND when it does not exist.
win::LONG DeleteClassesTree(std::string_view path);
// The names of the sub-keys, in registry order; none for a missing key.
std::vector<std::string> ClassesSubKeys(std::string_view path);

// "The system cannot find the file specified." and the like, for reason texts.
std::string DescribeRegistryStatus(win::LONG status);

}  // namespace com::detail
