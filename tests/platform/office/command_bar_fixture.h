#pragma once
// A small host: a menu bar with a File menu (id 30002) and a Format menu (id 30006) holding a
// submenu, and a toolbar "Pictures" with one button.

#include <memory>

#include "office/command_bar_model.h"

namespace office_test {

struct SmallHost {
  std::shared_ptr<office::CommandBarModel> model = office::CommandBarModel::Create();
  office::Bar& menuBar = model->AddBar("Menu Bar", office::msoBarTypeMenuBar);
  office::Control& file = model->AddControl(menuBar, office::msoControlPopup, 30002, "&File");
  office::Control& format = model->AddControl(menuBar, office::msoControlPopup, 30006, "F&ormat");
  office::Control& font = model->AddControl(format, office::msoControlButton, 253, "&Font...");
  office::Control& align = model->AddControl(format, office::msoControlPopup, 400, "&Align");
  office::Control& left = model->AddControl(align, office::msoControlButton, 401, "&Left");
  office::Bar& pictures = model->AddBar("Pictures", office::msoBarTypeNormal);
  office::Control& crop = model->AddControl(pictures, office::msoControlButton, 3706, "Crop");
  com::ComPtr<office::CommandBars> bars = model->Object();
};

}  // namespace office_test
