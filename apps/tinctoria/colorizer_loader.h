#pragma once
// The Colorizer for the command line, created as the editors create it. A prefix that does not
// know the component yet gets the library beside this executable registered, once, so that a
// fresh build or prefix works without a separate setup step. A registration naming a library
// that is gone (its build folder removed) is taken over the same way, saying which one it was.

#include <cstdio>

#include "colorizer/colorizer_interface.h"
#include "com/com_ptr.h"

namespace tinctoria_cli {

// Raises win::VbError(429) with the reason when the component cannot be had. A registration it
// makes is told on `report` when there is one.
com::ComPtr<IColorizer> CreateColorizer(std::FILE* report);

}  // namespace tinctoria_cli
