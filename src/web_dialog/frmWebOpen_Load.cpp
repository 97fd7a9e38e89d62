// Start-up: the web's entry, its whole folder tree and the file types of WebFilter.

#include <vector>

#include "shared/diagnostic_log.h"
#include "theme_store/modFPOLE.h"
#include "web_dialog/frmWebOpen.h"
#include "win/vb_error.h"

namespace {

// Empty pieces are kept because FillFileTypes pairs pieces by position: "a||b" gives "a", "" and
// "b". Text without a bar, even empty text, gives one piece.
std::vector<std::string> SplitAtBars(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    pieces.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return pieces;
    start = bar + 1;
  }
}

}  // namespace

// Null when there is no FrontPage object or it has no web open, so callers test the result first.
com::ComPtr<fp::Web> frmWebOpen::ActiveWeb() const {
  return modFPOLE::g_FPApp ? modFPOLE::g_FPApp->ActiveWeb() : nullptr;
}

void frmWebOpen::Form_Load() {
  cmbWebs.Clear();
  tvFolders.Clear();
  lvFiles.Clear();
  tvFolders.SetImageList(&ilIcons);
  lvFiles.SetIcons(&ilIcons);
  lvFiles.SetSmallIcons(&ilIcons);
  // Without a web (FrontPage closed it meanwhile) the dialog still offers Explorer and Cancel.
  try {
    if (const com::ComPtr<fp::Web> web = ActiveWeb()) {
      cmbWebs.AddItem(web->WebAddress());
      cmbWebs.SetListIndex(0);
      forms::TreeNode& root = AddFolderNode(nullptr, web->WebName());
      // If reading fails partway, the nodes added so far remain, but the root is neither selected
      // nor expanded.
      FillFolderTree(&root, web->RootFolder()->Folders());
      tvFolders.SetSelectedItem(&root);
      root.SetExpanded(true);
    }
  } catch (const win::VbError& error) {
    modSharedCode::LogError(error, "reading the folders of the web");
  }
  FillFileTypes();
  // Comes last because cmbFileTypes_Click needs both the selected folder and the extension lists.
  cmbFileTypes.SetListIndex(0);
}

forms::TreeNode& frmWebOpen::AddFolderNode(forms::TreeNode* parent, const std::string& name) {
  forms::TreeNode& node = tvFolders.Add(parent, "", name, "ClosedFolder", "OpenFolder");
  node.SetExpandedImage("OpenFolder");
  node.SetSorted(true);
  return node;
}

// Goes depth first: a folder's node is added before its subfolders because it is their parent. A
// folder without subfolders ends the recursion.
void frmWebOpen::FillFolderTree(forms::TreeNode* parent, const com::ComPtr<fp::WebFolders>& folders) {
  if (!parent || !folders || folders->Count() == 0) return;
  for (long i = 0; i < folders->Count(); ++i) {
    const com::ComPtr<fp::WebFolder> folder = folders->Item(i);
    forms::TreeNode& node = AddFolderNode(parent, folder->Name());
    FillFolderTree(&node, folder->Folders());
  }
}

// A pair lacking either half is left out of both lists, which keeps their indexes equal. "A|gif|B"
// gives one entry, since B has no extensions.
void frmWebOpen::FillFileTypes() {
  const std::vector<std::string> pieces = SplitAtBars(WebFilter);
  cmbFileTypes.Clear();
  lstFileExt.Clear();
  for (std::size_t i = 0; i < pieces.size(); i += 2) {
    const std::string& description = pieces[i];
    const std::string extensions = i + 1 < pieces.size() ? pieces[i + 1] : "";
    if (description.empty() || extensions.empty()) continue;
    cmbFileTypes.AddItem(description);
    lstFileExt.AddItem(extensions);
  }
  // Guarantees at least one entry, so index 0 exists for Form_Load and FillFileList.
  if (cmbFileTypes.ListCount() == 0) {
    cmbFileTypes.AddItem("All files (*.*)");
    lstFileExt.AddItem("*");
  }
}
