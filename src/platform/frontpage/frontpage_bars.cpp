/*
 * Builds a new command bar model with one menu bar and three toolbars for the given generation.
 * MakeFrontPageBars creates the model and passes it by reference to AddMenu and AddToolbar, which
 * append controls in the order of their lists, so the order of calls and entries is the order in
 * which controls are added. The returned shared pointer carries the finished model to the caller.
 * The generation changes one thing, the id of the Format menu.
 */
#include "frontpage/frontpage_bars.h"

#include <initializer_list>

namespace fp {
namespace {

using office::msoControlButton;
using office::msoControlPopup;

// An id can occur in more than one place with different captions: 3301 is "&Picture" in the Insert
// menu and "Insert Picture From File" on the Pictures toolbar. An id alone therefore does not
// single out one control.
struct Item {
  int id;
  const char* caption;
};

// The popup has to be added first, because the items are attached to the control that AddControl
// returns, not to the menu bar.
void AddMenu(office::CommandBarModel& bars, office::Bar& menuBar, int id, const char* caption,
             std::initializer_list<Item> items) {
  office::Control& menu = bars.AddControl(menuBar, msoControlPopup, id, caption);
  for (const Item& item : items) bars.AddControl(menu, msoControlButton, item.id, item.caption);
}

void AddToolbar(office::CommandBarModel& bars, const char* name, std::initializer_list<Item> buttons) {
  office::Bar& bar = bars.AddBar(name, office::msoBarTypeNormal);
  for (const Item& button : buttons) bars.AddControl(bar, msoControlButton, button.id, button.caption);
}

}  // namespace

std::shared_ptr<office::CommandBarModel> MakeFrontPageBars(Generation generation) {
  auto bars = office::CommandBarModel::Create();
  office::Bar& menuBar = bars->AddBar("Menu Bar", office::msoBarTypeMenuBar);
  AddMenu(*bars, menuBar, 30002, "&File",
          {{18, "&New"}, {23, "&Open..."}, {106, "&Close"}, {3, "&Save"}, {748, "Save &As..."}, {752, "E&xit"}});
  AddMenu(*bars, menuBar, 30003, "&Edit",
          {{128, "&Undo"}, {129, "&Redo"}, {21, "Cu&t"}, {19, "&Copy"}, {22, "&Paste"}, {141, "&Find..."}});
  AddMenu(*bars, menuBar, 30004, "&View", {{3200, "&Page"}, {3201, "&Folders"}, {3202, "&Toolbars"}});
  AddMenu(*bars, menuBar, 30005, "&Insert", {{3300, "&Break..."}, {3301, "&Picture"}, {3302, "Hyperl&ink..."}});
  // FrontPage2000 gets 62774 here and the other generations 30006, so a search for this menu by id
  // has to make the same choice.
  AddMenu(*bars, menuBar, generation == Generation::FrontPage2000 ? kFormatMenuId2000 : kFormatMenuId, "F&ormat",
          {{253, "&Font..."},
           {254, "&Paragraph..."},
           {255, "Bullets and &Numbering..."},
           {256, "&Borders and Shading..."},
           {3401, "P&osition..."},
           {3402, "Dynamic &HTML Effects"},
           {3403, "St&yle..."},
           {3404, "Style Sheet &Links..."},
           {3405, "&Theme..."},
           {3406, "Shared Bo&rders..."},
           {3407, "Page Trans&ition..."},
           {3408, "Backgro&und..."},
           {3409, "Remove Formattin&g"},
           {3410, "Propert&ies..."}});
  AddMenu(*bars, menuBar, 30007, "&Tools", {{3500, "&Spelling..."}, {3501, "&Add-Ins..."}, {3502, "&Options..."}});
  AddMenu(*bars, menuBar, 30009, "&Window", {{3600, "&New Window"}, {3601, "&Arrange All"}});
  AddMenu(*bars, menuBar, 30010, "&Help", {{984, "Microsoft FrontPage &Help"}, {927, "&About Microsoft FrontPage"}});

  // Buttons that repeat a menu command reuse its id, as 18, 23 and 3 do here, while their captions
  // carry no "&" letter.
  AddToolbar(*bars, "Standard", {{18, "New Page"}, {23, "Open"}, {3, "Save"}, {4, "Print"}});
  AddToolbar(*bars, "Formatting", {{113, "Bold"}, {114, "Italic"}, {115, "Underline"}});
  AddToolbar(*bars, "Pictures",
             {{3301, "Insert Picture From File"},
              {3700, "Rotate Left"},
              {3701, "Rotate Right"},
              {3702, "More Contrast"},
              {3703, "Less Contrast"},
              {3704, "More Brightness"},
              {3705, "Less Brightness"},
              {3706, "Crop"},
              {3707, "Set Transparent Color"},
              {3708, "Resample"}});
  return bars;
}

}  // namespace fp
