#pragma once
// FrontPage's own menu bar and toolbars, as each generation has them: the "Menu Bar" with its
// menus (the Format menu is control 30006, 62774 in FrontPage 2000), whose items already take
// accelerator letters, and the toolbars "Standard", "Formatting" and "Pictures".

#include <memory>

#include "frontpage/installation.h"
#include "office/command_bar_model.h"

namespace fp {

inline constexpr int kFormatMenuId = 30006;
inline constexpr int kFormatMenuId2000 = 62774;

std::shared_ptr<office::CommandBarModel> MakeFrontPageBars(Generation generation);

}  // namespace fp
