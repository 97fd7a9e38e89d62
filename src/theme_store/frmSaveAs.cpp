/*
 * Asks for the name and title of a new theme and refuses ones already installed. RunModal stores
 * the request, and Form_Load lists the installed themes in two hidden lists and proposes an unused
 * name and title. The Save handler checks what was entered, keeps it in members and hides the
 * form, after which RunModal hands the values back. The lists are filled when the form loads, so
 * both the proposals and the checks rest on the themes found then.
 */
#include "theme_store/frmSaveAs.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "shared/path_utilities.h"
#include "theme_store/modFPOLE.h"
#include "theme_store/modThemeFiles.h"
#include "win/ansi_text.h"
#include "win/files.h"
#include "win/vb_error.h"

namespace {

constexpr const char* kTitle = "Theme Tinctoria";
constexpr int kNameLength = 50;
// A title is read back from the theme's .inf through a buffer of 1024 characters.
constexpr int kTitleLength = 1023;

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Case is ignored, as Windows does for file names: "Blends" is taken when "blends" is listed.
bool ListHolds(const forms::ListBox& list, const std::string& text) {
  for (int i = 0; i < list.ListCount(); ++i)
    if (win::EqualsIgnoreCase(list.List(i), text)) return true;
  return false;
}

// One more than a decimal number written as text, without leading zeros.
std::string Incremented(std::string digits) {
  // Nines turn to zeros from the right until another digit can be raised: "199" becomes "200", and
  // "99" runs out of digits and becomes "100". Working on text, it cannot overflow however long
  // the number is.
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

}  // namespace

frmSaveAs::frmSaveAs() : Form("frmSaveAs") {
  SetCaption("Save Theme As...");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinMaxButtons(false, false);
  SetClientSize(5340, 2640);
  lblMessage.Move(120, 120, 5100, 450);
  lblFolder.Move(120, 750, 1095, 255);
  lblFolder.SetCaption("Theme &name:");
  txtThemeName.Move(1260, 705, 3960, 315);
  txtThemeName.SetMaxLength(kNameLength);
  lbllongname.Move(120, 1185, 1095, 255);
  lbllongname.SetCaption("Theme &title:");
  txtThemeTitle.Move(1260, 1140, 3960, 315);
  txtThemeTitle.SetMaxLength(kTitleLength);
  chkApplyToWeb.Move(1260, 1590, 3000, 255);
  chkApplyToWeb.SetCaption("&Apply to entire web");
  cmdSave.Move(2760, 2100, 1155, 375);
  cmdSave.SetCaption("Save");
  cmdSave.SetDefault(true);
  cmdCancel.Move(4065, 2100, 1155, 375);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  lstAppThemeName.Move(120, 2100, 1095, 255);
  lstAppThemeName.SetVisible(false);
  lstAppThemeTitle.Move(1260, 2100, 1095, 255);
  lstAppThemeTitle.SetVisible(false);

  cmdSave.OnClick = [this] { cmdSave_Click(); };
  cmdCancel.OnClick = [this] { cmdCancel_Click(); };
}

// The three references are written only on confirmation, so a cancelled dialog leaves the caller's
// values alone. The button handlers only hide the form; the unloading is done here.
bool frmSaveAs::RunModal(const std::string& sMsg, std::string& sThemeName, std::string& sThemeTitle,
                         bool& bApplyToWeb) {
  SetRequest(sMsg, sThemeName, sThemeTitle, bApplyToWeb);
  Show(forms::vbModal);
  if (IsLoaded()) Unload();
  if (m_confirmed) {
    sThemeName = m_themeName;
    sThemeTitle = m_themeTitle;
    bApplyToWeb = m_applyToWeb;
  }
  return m_confirmed;
}

void frmSaveAs::SetRequest(const std::string& sMsg, const std::string& sThemeName, const std::string& sThemeTitle,
                           bool bApplyToWeb) {
  m_message = sMsg;
  m_themeName = sThemeName;
  m_themeTitle = sThemeTitle;
  m_applyToWeb = bApplyToWeb;
  // Cleared for each request, so a dialog closed by neither button counts as cancelled.
  m_confirmed = false;
}

void frmSaveAs::Form_Load() {
  lblMessage.SetCaption(m_message);
  lstAppThemeName.Clear();
  lstAppThemeTitle.Clear();
  const std::string version = modFPOLE::g_FPApp ? modFPOLE::g_FPApp->Version() : std::string();
  for (const bool allUsers : {true, false})
    if (const std::string folder = modFPOLE::GetThemesFolder(version, allUsers); !folder.empty())
      ListInstalledThemes(folder);
  // The lists must be complete by now, since MakeUniqueName searches them for a free number.
  txtThemeTitle.SetText(MakeUniqueName(m_themeTitle, lstAppThemeTitle));
  txtThemeName.SetText(MakeUniqueName(m_themeName, lstAppThemeName));
  chkApplyToWeb.SetValue(m_applyToWeb ? forms::vbChecked : forms::vbUnchecked);
}

void frmSaveAs::ListInstalledThemes(std::string themesFolder) {
  for (const InstalledTheme& theme : ReadInstalledThemes(std::move(themesFolder))) {
    lstAppThemeName.AddItem(theme.name);
    lstAppThemeTitle.AddItem(theme.title);
  }
}

std::vector<frmSaveAs::InstalledTheme> frmSaveAs::ReadInstalledThemes(std::string themesFolder) {
  if (!themesFolder.ends_with('\\')) themesFolder += '\\';
  std::vector<InstalledTheme> themes;
  std::vector<win::DirectoryEntry> entries;
  try {
    entries = win::ListFolder(themesFolder);
  } catch (const win::VbError&) {
    return themes;
  }
  for (const win::DirectoryEntry& entry : entries) {
    if (!(entry.attributes & win::FILE_ATTRIBUTE_DIRECTORY) || entry.name == "." || entry.name == "..") continue;
    // A theme whose .inf cannot be read keeps an empty title but stays in the list, so its name
    // still counts as taken.
    InstalledTheme& theme = themes.emplace_back(InstalledTheme{entry.name, ""});
    try {
      theme.title = modThemeFiles::ReadThemeTitle(themesFolder + entry.name + "\\" + entry.name + ".inf");
    } catch (const win::VbError&) {
    }
  }
  return themes;
}

// Splits off the trailing digits and counts up until the list holds no such name. The number is
// raised before the first test, so the base itself is never proposed: "Blends" counts as 1 and
// gives "Blends2", "Theme007" gives "Theme8", and "Theme0" gives "Theme1".
std::string frmSaveAs::MakeUniqueName(const std::string& base, const forms::ListBox& list) {
  std::size_t digitsStart = base.size();
  while (digitsStart > 0 && base[digitsStart - 1] >= '0' && base[digitsStart - 1] <= '9') --digitsStart;
  const std::string stem = base.substr(0, digitsStart);
  // The number's value counts, as a numeric conversion reads it: leading zeros go.
  std::string number = base.substr(digitsStart);
  number.erase(0, std::min(number.find_first_not_of('0'), number.size()));
  if (digitsStart == base.size()) number = "1";
  if (number.empty()) number = "0";
  do {
    number = Incremented(number);
  } while (ListHolds(list, stem + number));
  return stem + number;
}

bool frmSaveAs::IsUsableThemeName(const std::string& name) {
  if (!modSharedCode::IsValidFileName(name)) return false;
  const std::string trimmed = Trimmed(name);
  if (trimmed.ends_with('.')) return false;
  // Windows opens a device for these, whatever extension follows and however the case goes.
  std::string device = trimmed.substr(0, trimmed.find('.'));
  // "con .txt" is cut to "con " and then to "con", which is refused.
  device.erase(device.find_last_not_of(' ') + 1);
  device = win::ToLowerAscii(device);
  static constexpr std::array<std::string_view, 4> kDevices = {"con", "nul", "prn", "aux"};
  if (std::find(kDevices.begin(), kDevices.end(), device) != kDevices.end()) return false;
  // com1 to com9 and lpt1 to lpt9 are refused; com10 has five characters and passes.
  const bool numberedPort = device.size() == 4 && (device.starts_with("com") || device.starts_with("lpt")) &&
                            device[3] >= '1' && device[3] <= '9';
  return !numberedPort;
}

void frmSaveAs::Refuse(const char* message, forms::TextBox& box) {
  forms::MsgBox(message, forms::vbOKOnly | forms::vbCritical, kTitle);
  box.SetFocus();
}

// Each check that fails ends the click with the dialog still open and the focus in the box at
// fault. The trimmed texts are written back first, so the user sees, and the checks test, what
// would be stored.
void frmSaveAs::cmdSave_Click() {
  txtThemeName.SetText(Trimmed(txtThemeName.Text()));
  if (txtThemeName.Text().empty()) return Refuse("You must specify a theme name.", txtThemeName);
  if (!IsUsableThemeName(txtThemeName.Text())) return Refuse("Theme name must be a valid file name.", txtThemeName);
  txtThemeTitle.SetText(Trimmed(txtThemeTitle.Text()));
  if (txtThemeTitle.Text().empty()) return Refuse("You must specify a theme title.", txtThemeTitle);
  if (ListHolds(lstAppThemeName, txtThemeName.Text()))
    return Refuse("This theme name is being used by another theme. Please specify another name.", txtThemeName);
  if (ListHolds(lstAppThemeTitle, txtThemeTitle.Text()))
    return Refuse("This theme title is being used by another theme. Please specify another title.", txtThemeTitle);
  // Copied out of the controls because RunModal unloads the form before it returns the values.
  m_themeName = txtThemeName.Text();
  m_themeTitle = txtThemeTitle.Text();
  m_applyToWeb = chkApplyToWeb.Value() == forms::vbChecked;
  m_confirmed = true;
  Hide();
}

void frmSaveAs::cmdCancel_Click() {
  m_confirmed = false;
  Hide();
}
