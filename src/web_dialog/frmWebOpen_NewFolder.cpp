// New folders: made under the selected folder with a free "New_Folder" name, then named by the
// user in the tree.

#include "shared/diagnostic_log.h"
#include "shared/path_utilities.h"
#include "web_dialog/frmWebOpen.h"
#include "win/vb_error.h"

void frmWebOpen::btnNewFolder_Click() {
  ParentFolder = nullptr;
  NewFolder = nullptr;
  m_newFolderNode = 0;
  forms::TreeNode* selected = tvFolders.SelectedItem();
  const com::ComPtr<fp::Web> web = ActiveWeb();
  if (!selected || !web) return;
  std::string name;
  try {
    const std::string folderPath = FolderPathOf(*selected);
    ParentFolder = folderPath.empty() ? web->RootFolder() : web->LocateFolder(folderPath);
    if (!ParentFolder) return;
    const auto inFolder = [&](const std::string& candidate) {
      return folderPath.empty() ? candidate : folderPath + "/" + candidate;
    };
    name = "New_Folder";
    for (int number = 1; web->LocateFolder(inFolder(name)); ++number) name = "New_Folder" + std::to_string(number);
  } catch (const win::VbError& error) {
    modSharedCode::LogError(error, "looking for a free folder name");
    return;
  }
  try {
    NewFolder = ParentFolder->Folders()->Add(name);
    forms::TreeNode& node = AddFolderNode(selected, name);
    m_newFolderNode = node.Id();
    node.EnsureVisible();
    tvFolders.SetSelectedItem(&node);
    lvFiles.Clear();
    tvFolders.StartLabelEdit(node);
  } catch (const win::VbError& error) {
    modSharedCode::LogError(error, "creating the folder " + name);
    forms::MsgBox("Unable to create new folder.", forms::vbOKOnly + forms::vbCritical, MessageTitle());
  }
}

void frmWebOpen::tvFolders_AfterLabelEdit(bool& cancel, std::optional<std::string>& newString) {
  const forms::TreeNode* edited = tvFolders.EditingNode();
  // Only the new folder's own label names a folder; an edit given up keeps the name it has.
  if (!edited || edited->Id() != m_newFolderNode || !NewFolder || !newString) {
    cancel = true;
    return;
  }
  const std::string name = TrimSpaces(*newString);
  if (name == edited->Text() || !RenameNewFolder(name)) {
    cancel = true;
    return;
  }
  newString = name;
}

bool frmWebOpen::RenameNewFolder(const std::string& name) {
  if (!modSharedCode::IsValidFileName(name)) {
    forms::MsgBox("Folder name contains invalid characters.", forms::vbOKOnly + forms::vbCritical, MessageTitle());
    return false;
  }
  try {
    // The folder was made empty a moment ago; should anything have been put into it since, it
    // stays rather than go with the old name.
    if (NewFolder->Folders()->Count() > 0 || NewFolder->Files()->Count() > 0)
      throw win::VbError(win::vbErrPathFileAccess, "The new folder is no longer empty");
    // The new name first: when it cannot be made, the folder keeps its old one.
    const com::ComPtr<fp::WebFolder> renamed = ParentFolder->Folders()->Add(name);
    try {
      NewFolder->Delete();
    } catch (const win::VbError&) {
      renamed->Delete();
      throw;
    }
    NewFolder = renamed;
    return true;
  } catch (const win::VbError& error) {
    modSharedCode::LogError(error, "renaming the folder " + NewFolder->Name() + " to " + name);
    forms::MsgBox("Unable to rename folder.", forms::vbOKOnly + forms::vbCritical, MessageTitle());
    return false;
  }
}
