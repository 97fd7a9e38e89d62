/*
 * Builds the web file dialog: the constructor sizes the form, places and labels the controls,
 * loads their pictures and connects the control events to the form's handlers. No web is read
 * here. Form_Load fills the tree, the file types and the file list later, so it relies on the
 * columns, hidden list and icon keys prepared in this constructor.
 */
#include "web_dialog/frmWebOpen.h"

#include "resources/modResources.h"

namespace {

// Pictures are stored under the form's name, so "btnOK" would be looked up as "frmWebOpen.btnOK".
// A control array member keeps its index in the key, as in "frmWebOpen.optViewMode(0)".
forms::StdPicture DesignPicture(const std::string& name) {
  return forms::LoadPicture(modResources::LoadFormPicture("frmWebOpen." + name));
}

}  // namespace

frmWebOpen::frmWebOpen() : Form("frmWebOpen") {
  SetBorderStyle(forms::vbFixedDialog);
  SetMinMaxButtons(false, false);
  SetClientSize(6990, 4995);

  lblLookIn.Move(120, 240, 615, 225);
  lblLookIn.SetCaption("Look in:");
  cmbWebs.Move(780, 180, 4185, 315);
  cmbWebs.SetStyle(forms::vbComboDropdownList);

  btnNewFolder.Move(5100, 150, 375, 375);
  btnNewFolder.SetStyle(1);
  btnNewFolder.SetPicture(DesignPicture("btnNewFolder"));
  optViewMode0.Move(5610, 150, 375, 375);
  optViewMode0.SetStyle(1);
  optViewMode0.SetPicture(DesignPicture("optViewMode(0)"));
  optViewMode0.SetToolTipText("View as list");
  optViewMode1.Move(6000, 150, 375, 345);
  optViewMode1.SetStyle(1);
  optViewMode1.SetPicture(DesignPicture("optViewMode(1)"));
  optViewMode1.SetToolTipText("View as report");
  // Has to agree with SetView(lvwReport) below: the click handlers are not connected yet, so
  // pressing the button here does not set the view.
  optViewMode1.SetValue(true);
  btnExplorer.Move(6510, 150, 375, 375);
  btnExplorer.SetStyle(1);
  btnExplorer.SetPicture(DesignPicture("btnExplorer"));
  btnExplorer.SetToolTipText("Explorer");

  tvFolders.Move(90, 570, 3105, 3465);
  tvFolders.SetPathSeparator("/");
  tvFolders.SetToolTipText("Web Folder");
  lvFiles.Move(3210, 570, 3675, 3465);
  lvFiles.SetToolTipText("Files");
  lvFiles.SetView(forms::lvwReport);
  lvFiles.AddColumn("Image", 2400);
  lvFiles.AddColumn("Type", 1000);

  lblFileName.Move(120, 4170, 825, 225);
  lblFileName.SetCaption("File Name:");
  txtFileName.Move(1080, 4140, 4425, 315);
  txtFileName.SetMaxLength(100);
  btnOK.Move(5790, 4140, 1095, 345);
  btnOK.SetCaption("OK");
  btnOK.SetDefault(true);
  lblFileType.Move(120, 4530, 825, 225);
  lblFileType.SetCaption("File Types:");
  cmbFileTypes.Move(1080, 4530, 4425, 315);
  cmbFileTypes.SetStyle(forms::vbComboDropdownList);
  btnCancel.Move(5790, 4560, 1095, 345);
  btnCancel.SetCaption("Cancel");
  btnCancel.SetCancel(true);
  // Row n holds the extensions for row n of cmbFileTypes; FillFileList looks them up by that
  // shared index.
  lstFileExt.Move(5520, 4530, 195, 255);
  lstFileExt.SetVisible(false);

  ilIcons.SetImageSize(16, 16);
  // AddFolderNode and FillFileList ask for icons by these keys, so a renamed key must change there
  // too.
  for (const char* key : {"Web", "ClosedFolder", "OpenFolder", "Image"})
    ilIcons.Add(key, DesignPicture(std::string("ilIcons.") + key));

  tvFolders.OnNodeClick = [this](forms::TreeNode& node) { tvFolders_NodeClick(node); };
  tvFolders.OnAfterLabelEdit = [this](bool& cancel, std::optional<std::string>& newString) {
    tvFolders_AfterLabelEdit(cancel, newString);
  };
  cmbFileTypes.OnClick = [this] { cmbFileTypes_Click(); };
  optViewMode0.OnClick = [this] { optViewMode_Click(0); };
  optViewMode1.OnClick = [this] { optViewMode_Click(1); };
  lvFiles.OnItemClick = [this](const forms::ListItem& item) { lvFiles_ItemClick(item); };
  lvFiles.OnClick = [this] { lvFiles_Click(); };
  btnOK.OnClick = [this] { btnOK_Click(); };
  btnCancel.OnClick = [this] { btnCancel_Click(); };
  btnExplorer.OnClick = [this] { btnExplorer_Click(); };
  btnNewFolder.OnClick = [this] { btnNewFolder_Click(); };
}
