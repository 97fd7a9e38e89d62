// Browsing: the file list of the selected folder, filtered by the chosen file type, and its views.

#include "shared/diagnostic_log.h"
#include "web_dialog/frmWebOpen.h"
#include "win/ansi_text.h"
#include "win/vb_error.h"

namespace {

// Changes a to z only; other bytes, such as accented letters, pass through as they are.
std::string ToUpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

// Walks up from the node and puts each name in front: "photos/" first, then "images/photos/",
// whose last slash is dropped. The root has no parent and ends the loop, so the web's name never
// enters the path.
std::string frmWebOpen::FolderPathOf(const forms::TreeNode& node) {
  std::string path;
  for (const forms::TreeNode* step = &node; step->Parent(); step = step->Parent()) path = step->Text() + "/" + path;
  if (!path.empty()) path.pop_back();
  return path;
}

void frmWebOpen::tvFolders_NodeClick(forms::TreeNode& node) { FillFileList(&node); }

void frmWebOpen::cmbFileTypes_Click() { FillFileList(tvFolders.SelectedItem()); }

void frmWebOpen::FillFileList(forms::TreeNode* node) {
  if (!node || cmbFileTypes.ListIndex() < 0) return;
  // The semicolons at both ends make the search match whole extensions: in ";gif;jpeg;" the text
  // ";jpg;" is not found, nor is ";jp;". A list of "*" becomes ";*;", which lets every file
  // through.
  const std::string wanted = win::ToLowerAscii(";" + lstFileExt.List(cmbFileTypes.ListIndex()) + ";");
  const std::string path = FolderPathOf(*node);
  // Emptied before the web is asked, so a failure cannot leave another folder's files on show.
  lvFiles.Clear();
  try {
    const com::ComPtr<fp::Web> web = ActiveWeb();
    if (!web) return;
    const com::ComPtr<fp::WebFolder> folder = path.empty() ? web->RootFolder() : web->LocateFolder(path);
    if (!folder) return;
    const com::ComPtr<fp::WebFiles> files = folder->Files();
    for (long i = 0; i < files->Count(); ++i) {
      const com::ComPtr<fp::WebFile> file = files->Item(i);
      const std::string extension = file->Extension();
      if (wanted != ";*;" && wanted.find(";" + win::ToLowerAscii(extension) + ";") == std::string::npos) continue;
      lvFiles.AddItem(file->Name(), "", "", "Image");
      lvFiles.SetSubItem(lvFiles.ListCount() - 1, 1, ToUpperAscii(extension));
    }
  } catch (const win::VbError& error) {
    modSharedCode::LogError(error, "listing the files of " + node->FullPath());
  }
}

void frmWebOpen::optViewMode_Click(int index) { lvFiles.SetView(index == 0 ? forms::lvwList : forms::lvwReport); }

void frmWebOpen::lvFiles_ItemClick(const forms::ListItem& item) { txtFileName.SetText(item.Text()); }

// A click can come with no item selected; the typed name then stays.
void frmWebOpen::lvFiles_Click() {
  if (const forms::ListItem* item = lvFiles.SelectedItem()) txtFileName.SetText(item->Text());
}
