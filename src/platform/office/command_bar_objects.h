#pragma once
// The object model's COM objects over a CommandBarModel: views made afresh on every call that
// hands one out, as Office's collections hand out new wrappers.

#include <memory>

#include "com/com_ptr.h"
#include "office/command_bar_model.h"
#include "office/command_bars.h"

namespace office::detail {

com::ComPtr<CommandBars> MakeCommandBarsObject(std::shared_ptr<CommandBarModel> model);
com::ComPtr<CommandBarButton> MakeButtonObject(std::shared_ptr<CommandBarModel> model, std::shared_ptr<Control> button);

}  // namespace office::detail
