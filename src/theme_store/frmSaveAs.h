#pragma once
// The dialog in which the user names a new theme before it is saved as another one. It proposes a
// name and a title that no installed theme uses yet, refuses an empty, invalid or used name or
// title, and hands back the name, the title and whether to apply the theme to the whole web; it
// saves nothing itself. The caller uses RunModal only.

#include <string>
#include <vector>

#include "forms/forms.h"

class frmSaveAs : public forms::Form {
 public:
  frmSaveAs();

  // True when the user confirmed with Save: the three in/out arguments then hold what was
  // accepted. False when cancelled, leaving them as they were. On entry the name and title are
  // those of the theme being saved as another, the starting points of the proposals.
  bool RunModal(const std::string& sMsg, std::string& sThemeName, std::string& sThemeTitle, bool& bApplyToWeb);
  // What the dialog shows when it opens: RunModal's first step, and all a viewer needs.
  void SetRequest(const std::string& sMsg, const std::string& sThemeName, const std::string& sThemeTitle,
                  bool bApplyToWeb);

  // The first name formed from `base` and a following number that `list` does not hold
  // (compared without regard to case): the base's trailing digits count up, as text, so a run
  // of any length goes on; without trailing digits the count starts at 2.
  static std::string MakeUniqueName(const std::string& base, const forms::ListBox& list);
  // The themes of one themes folder as the dialog lists them: each sub-folder's name, in listing
  // order, with the title of its .inf (empty when it has none). An unreadable folder has none.
  struct InstalledTheme {
    std::string name;
    std::string title;
  };
  static std::vector<InstalledTheme> ReadInstalledThemes(std::string themesFolder);
  // Whether the name can be a theme's folder and file name: a valid file name that is none of
  // the device names Windows reserves, with or without an extension, and does not end in a dot.
  static bool IsUsableThemeName(const std::string& name);

  forms::Label lblMessage{*this, "lblMessage"};
  forms::Label lblFolder{*this, "lblFolder"};
  forms::TextBox txtThemeName{*this, "txtThemeName"};
  forms::Label lbllongname{*this, "lbllongname"};
  forms::TextBox txtThemeTitle{*this, "txtThemeTitle"};
  forms::CheckBox chkApplyToWeb{*this, "chkApplyToWeb"};
  forms::CommandButton cmdSave{*this, "cmdSave"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  // The installed themes' names and their titles at the same positions; never shown.
  forms::ListBox lstAppThemeName{*this, "lstAppThemeName"};
  forms::ListBox lstAppThemeTitle{*this, "lstAppThemeTitle"};

 private:
  void Form_Load() override;
  void cmdSave_Click();
  void cmdCancel_Click();
  // Adds every theme folder of one themes folder to the two hidden lists.
  void ListInstalledThemes(std::string themesFolder);
  // Shows the refusal and puts the focus into the box it concerns.
  void Refuse(const char* message, forms::TextBox& box);

  std::string m_message;
  std::string m_themeName;
  std::string m_themeTitle;
  bool m_applyToWeb = false;
  bool m_confirmed = false;
};
