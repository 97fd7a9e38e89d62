#pragma once
// The folder of a loaded library or of the executable, as GetModuleFileName followed by cutting
// the file name gives it: "the folder of the add-in library itself".

#include <string>

namespace win {

// The Windows path (Z:\... for a native folder) of the folder holding the module that contains
// `address`, ending in "\". The executable's folder when the address lies in no known module.
std::string GetModuleFolder(const void* address);

}  // namespace win
