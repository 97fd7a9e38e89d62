#pragma once
// The toolkit that puts windows on the screen, from the module beside this executable.

#include <memory>

#include "forms/toolkit.h"

namespace tinctoria_cli {

// Installed while it lives, as any toolkit. Raises std::runtime_error naming the module and
// why it cannot be loaded.
std::unique_ptr<forms::Toolkit> LoadScreenToolkit();

}  // namespace tinctoria_cli
