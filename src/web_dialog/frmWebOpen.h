#pragma once
// The modal open and save dialog over the web FrontPage has open (g_FPApp's ActiveWeb): the
// web's folder tree on the left, the selected folder's files of the chosen type on the right, a
// New folder button, list and report views, and an Explorer button that switches to the
// standard file dialog for a disk file.
//
// How a caller uses it (a new dialog object for every open or save as):
//
//   frmWebOpen dialog;
//   dialog.ModeOpen = true;                 // false (the default): choose a name to save under
//   dialog.WebFilter = "Image files|gif;jpg;jpeg|GIF files|gif|JPEG files|jpg;jpeg|All Files|*";
//   dialog.ExplorerFilter = "Image files|*.gif;*.jpg;*.jpeg|GIF files|*.gif|JPEG files|*.jpg;*.jpeg|All Files|*.*||";
//   dialog.SetCaption("Open");              // "Save as" when saving, with dialog.DefaultExt = "gif"
//   dialog.Show(forms::vbModal);            // returns when the dialog hides itself
//   if (dialog.FileSelected != 0) use(dialog.strSelectedFileName);
//   dialog.Unload();
//
// FileSelected: 0 cancelled (Cancel, Escape or the close box), 1 a web file, whose full address
// (the web's WebAddress followed by "/folder/name") is strSelectedFileName, 2 a disk file chosen
// through the Explorer button, whose Windows path it is. When saving, ReplacesFile says that the
// file chosen exists and the user agreed to replace it; otherwise the save is to make a new file,
// and not replace one that appeared meanwhile. The fields keep their values after the dialog hid
// or unloaded itself.

#include <cstdint>
#include <optional>
#include <string>

#include "com/com_ptr.h"
#include "forms/forms.h"
#include "frontpage/web.h"
#include "frontpage/web_folder.h"

class frmWebOpen : public forms::Form {
 public:
  frmWebOpen();

  // The caller's interface, in this order.
  bool ModeOpen = false;
  // Description and extension list alternating, separated by "|"; the extensions of a list
  // separated by ";", without dot; "*" matches every file.
  std::string WebFilter = "All Files|*";
  // The standard file dialog's own filter, for the Explorer button.
  std::string ExplorerFilter = "All Files|*.*||";
  // Without dot: appended to a typed name without "."; when saving it also picks the Explorer
  // dialog's filter entry ("gif" the second, anything else the third).
  std::string DefaultExt;
  std::string strSelectedFileName;
  std::int32_t FileSelected = 0;
  bool ReplacesFile = false;

  forms::Label lblLookIn{*this, "lblLookIn"};
  forms::ComboBox cmbWebs{*this, "cmbWebs"};
  forms::CommandButton btnNewFolder{*this, "btnNewFolder"};
  forms::OptionButton optViewMode0{*this, "optViewMode(0)"};  // list view
  forms::OptionButton optViewMode1{*this, "optViewMode(1)"};  // report view
  forms::CommandButton btnExplorer{*this, "btnExplorer"};
  forms::TreeView tvFolders{*this, "tvFolders"};
  forms::ListView lvFiles{*this, "lvFiles"};
  forms::Label lblFileName{*this, "lblFileName"};
  forms::TextBox txtFileName{*this, "txtFileName"};
  forms::CommandButton btnOK{*this, "btnOK"};
  forms::Label lblFileType{*this, "lblFileType"};
  forms::ComboBox cmbFileTypes{*this, "cmbFileTypes"};
  forms::CommandButton btnCancel{*this, "btnCancel"};
  forms::ListBox lstFileExt{*this, "lstFileExt"};  // hidden: the extension lists of cmbFileTypes
  forms::ImageList ilIcons{*this, "ilIcons"};
  // The standard open and save dialog behind the Explorer button.
  forms::CommonDialog cd{*this, "cd"};

 protected:
  void Form_Load() override;

 private:
  // Start-up.
  void FillFolderTree(forms::TreeNode* parent, const com::ComPtr<fp::WebFolders>& folders);
  void FillFileTypes();
  forms::TreeNode& AddFolderNode(forms::TreeNode* parent, const std::string& name);

  // Browsing.
  void tvFolders_NodeClick(forms::TreeNode& node);
  void cmbFileTypes_Click();
  void FillFileList(forms::TreeNode* node);
  void optViewMode_Click(int index);
  void lvFiles_ItemClick(const forms::ListItem& item);
  void lvFiles_Click();

  // Choosing.
  void btnOK_Click();
  void btnCancel_Click();
  void btnExplorer_Click();
  // The list item whose text equals `name` without regard to case, or -1.
  int FindListedFile(const std::string& name) const;
  // The title of the dialog's messages: "Open" or "Save".
  std::string MessageTitle() const;

  // New folders.
  void btnNewFolder_Click();
  void tvFolders_AfterLabelEdit(bool& cancel, std::optional<std::string>& newString);
  // False (after telling the user) when the new folder cannot take the name.
  bool RenameNewFolder(const std::string& name);

  com::ComPtr<fp::Web> ActiveWeb() const;
  // The folder path inside the web of a node ("" for the root).
  static std::string FolderPathOf(const forms::TreeNode& node);
  // VB's Trim: spaces only, at both ends.
  static std::string TrimSpaces(const std::string& text);

  com::ComPtr<fp::WebFolder> ParentFolder;
  com::ComPtr<fp::WebFolder> NewFolder;
  // The tree node of NewFolder: only its label edit renames a folder.
  int m_newFolderNode = 0;
};
