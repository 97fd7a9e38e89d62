#pragma once
// The toolkit that puts windows on the screen, from the module beside this executable.

#include <memory>

#include "forms/toolkit.h"

namespace tinctoria_cli {

// Installed while it lives, as any toolkit; destroying it ends Qt as well, before the exit
// handlers run (Qt WebEngine's threads would still run under them).
using ScreenToolkit = std::unique_ptr<forms::Toolkit, void (*)(forms::Toolkit*)>;

// Raises std::runtime_error naming the module and why it cannot be loaded.
ScreenToolkit LoadScreenToolkit();

}  // namespace tinctoria_cli
