// Choosing: OK with its rules for opening and saving, Cancel, and Explorer's switch to a disk file.

#include "shared/diagnostic_log.h"
#include "shared/path_utilities.h"
#include "web_dialog/frmWebOpen.h"
#include "win/ansi_text.h"
#include "win/vb_error.h"

namespace {

constexpr const char* kCrLf = "\r\n";

}  // namespace

// Strips the space character alone, so tabs and inner blanks stay. Text made of spaces only comes
// back empty, which btnOK_Click takes as nothing typed.
std::string frmWebOpen::TrimSpaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string frmWebOpen::MessageTitle() const { return ModeOpen ? "Open" : "Save"; }

// Row number of the first match, whatever its case, or -1. btnOK_Click reuses the number to fetch
// the row's own spelling.
int frmWebOpen::FindListedFile(const std::string& name) const {
  for (int i = 0; i < lvFiles.ListCount(); ++i)
    if (win::EqualsIgnoreCase(lvFiles.Item(i).Text(), name)) return i;
  return -1;
}

void frmWebOpen::btnOK_Click() {
  std::string name = TrimSpaces(txtFileName.Text());
  if (name.empty()) return;
  // Completed before the lookup, so the list is searched for the full name: with DefaultExt "gif",
  // "photo" becomes "photo.gif". A dot anywhere in the name counts as an extension.
  if (name.find('.') == std::string::npos) name += "." + DefaultExt;
  const int found = FindListedFile(name);
  if (!ModeOpen) {
    if (found < 0) {
      if (!modSharedCode::IsValidFileName(name)) {
        forms::MsgBox("File name contains invalid characters.", forms::vbOKOnly + forms::vbCritical, "Save");
        txtFileName.SetFocus();
        return;
      }
    } else if (forms::MsgBox(name + " already exists." + kCrLf + "Do you want to replace it ?",
                             forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, "Save") == forms::vbNo) {
      txtFileName.SetFocus();
      return;
    }
  } else if (found < 0) {
    forms::MsgBox("Unable to locate the specified file. Please specify a valid file name.",
                  forms::vbOKOnly + forms::vbCritical, "Open");
    txtFileName.SetFocus();
    return;
  }
  // No folder to put it in: the web was gone when the dialog opened.
  const forms::TreeNode* folder = tvFolders.SelectedItem();
  const com::ComPtr<fp::Web> web = ActiveWeb();
  if (!folder || !web) return;
  // Opening takes the spelling shown in the list, since the match ignored case; saving keeps the
  // name as typed.
  std::string chosen = folder->FullPath() + "/" + (ModeOpen ? lvFiles.Item(found).Text() : name);
  const std::string webName = web->WebName();
  // Swaps the first occurrence of the web's name for its address. The test for an empty name
  // matters because find("") succeeds at 0 and the address would be put in front of the path.
  if (const std::size_t at = chosen.find(webName); at != std::string::npos && !webName.empty())
    chosen.replace(at, webName.size(), web->WebAddress());
  strSelectedFileName = chosen;
  // 1 marks a file chosen in the web, 2 a disk file from btnExplorer_Click, 0 a cancelled dialog.
  FileSelected = 1;
  ReplacesFile = !ModeOpen && found >= 0;  // asked above
  Hide();
}

void frmWebOpen::btnCancel_Click() {
  FileSelected = 0;
  Hide();
}

void frmWebOpen::btnExplorer_Click() {
  cd.SetFilter(ExplorerFilter);
  cd.SetFilterIndex(ModeOpen ? 1 : win::ToLowerAscii(DefaultExt) == "gif" ? 2 : 3);
  cd.SetInitDir("");
  // Cancel then arrives as a VbError numbered cdlCancel, which the catch passes over without
  // logging. After any error the web dialog stays up with its earlier choice untouched.
  cd.SetCancelError(true);
  try {
    if (ModeOpen) {
      cd.SetFlags(forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly);
      cd.ShowOpen();
    } else {
      cd.SetFlags(forms::cdlOFNOverwritePrompt | forms::cdlOFNHideReadOnly);
      cd.ShowSave();
    }
  } catch (const win::VbError& error) {
    if (error.Number() != forms::cdlCancel) modSharedCode::LogError(error, "choosing a disk file");
    return;
  }
  std::string path = cd.FileName();
  if (path.empty()) return;
  // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
  // title.
  const std::string title = path.substr(path.find_last_of('\\') + 1);
  if (title.starts_with('.')) {
    forms::MsgBox("Invalid file name specified.", forms::vbOKOnly + forms::vbCritical, MessageTitle());
    return;
  }
  // The name, not the folders above it, decides whether an extension is missing.
  // The file the dialog asked about is then another one, which nobody agreed to replace.
  const bool extended = !ModeOpen && title.find('.') == std::string::npos;
  if (extended) path += "." + DefaultExt;
  strSelectedFileName = path;
  FileSelected = 2;
  ReplacesFile = !ModeOpen && !extended && cd.ReplacesFile();
  Hide();
}
