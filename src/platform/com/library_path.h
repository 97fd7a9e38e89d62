#pragma once
// Library paths as the registry and the command line give them.

#include <filesystem>
#include <string_view>

namespace com {

// The native file for a Windows path ("Z:\usr\lib\x.so", "C:\Program Files\...") or a native
// one ("/usr/lib/x.so", "build/x.so"), made absolute so that dlopen loads exactly that file and
// never searches the library path for a bare name. Empty for a path that resolves to nothing.
std::filesystem::path LibraryNativePath(std::string_view path);

// Whether two native paths name the same file (through links and "..", too).
bool IsSameLibrary(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace com
