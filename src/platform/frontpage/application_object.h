#pragma once
// The stand-in's Application object over the running FrontPage's state.

#include <memory>

#include "com/com_ptr.h"
#include "frontpage/app_state.h"
#include "frontpage/application.h"

namespace fp::detail {

com::ComPtr<Application> MakeApplicationObject(std::shared_ptr<AppState> state);

}  // namespace fp::detail
