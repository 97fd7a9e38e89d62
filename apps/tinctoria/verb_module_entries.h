#pragma once
// The entry points of the verbs' module, which the program looks up by these names: each takes
// the verb's arguments (those after its name) and returns its exit status.

#include <cstddef>

extern "C" {
int TinctoriaRunImage(char* const* arguments, std::size_t count);
int TinctoriaRunTheme(char* const* arguments, std::size_t count);
}

namespace tinctoria_cli {

using ModuleVerb = decltype(&TinctoriaRunImage);

inline constexpr const char* kRunImageEntry = "TinctoriaRunImage";
inline constexpr const char* kRunThemeEntry = "TinctoriaRunTheme";

}  // namespace tinctoria_cli
