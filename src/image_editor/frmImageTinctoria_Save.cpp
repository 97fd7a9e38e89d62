// Save and Save as: the image goes back where it came from, or under a new name of its type.

#include <exception>

#include "image_editor/frmImageTinctoria.h"
#include "image_editor/image_tool.h"
#include "shared/path_utilities.h"
#include "theme_store/modFPOLE.h"
#include "web_dialog/frmWebOpen.h"

using image_tool::kTitle;

namespace {

// Null without a FrontPage application. A save to disk does not need the web; WriteToTarget raises
// an error for a web target without one.
com::ComPtr<fp::Web> ActiveWeb() { return modFPOLE::g_FPApp ? modFPOLE::g_FPApp->ActiveWeb() : nullptr; }

void RefusedTypeChange() {
  forms::MsgBox("Source and destination file types do not match.", forms::vbOKOnly | forms::vbCritical, kTitle);
}

// The disk dialog's filter entry for an image of this type.
int FilterEntryOf(const std::string& path) {
  // The results are positions in image_tool::kDiskFilter, counted from 1: all images, GIF, JPEG.
  // Reordering that text means changing these numbers.
  switch (modSharedCode::GetImageType(path)) {
    case modSharedCode::kImageGif:
      return 2;
    case modSharedCode::kImageJpeg:
      return 3;
    default:
      return 1;
  }
}

}  // namespace

bool frmImageTinctoria::SaveImage() {
  // Fails without a message, unlike a save that was tried.
  if (m_document.SourceKind == kSourceNone) return false;
  try {
    // The temporary pointer holds the web until the statement ends, so the raw pointer stays valid
    // throughout Save.
    m_document.Save(ActiveWeb().Get());
    UpdateCaption(true);
    return true;
  } catch (const std::exception&) {
    forms::MsgBox("Error occured while saving the image.", forms::vbOKOnly | forms::vbCritical, kTitle);
    return false;
  }
}

void frmImageTinctoria::btnSave_Click() {
  if (m_document.WorkingFile.empty()) return;
  if (m_document.TargetPath.empty()) {
    btnSaveAs_Click();
    return;
  }
  if (forms::MsgBox("Are you sure you want to replace the current file ?", forms::vbYesNo | forms::vbQuestion,
                    kTitle) == forms::vbNo)
    return;
  if (!SaveImage()) return;
  FinishSave();
}

bool frmImageTinctoria::ChooseSaveAsTarget(std::int32_t& kind, std::string& target, bool& replaces) {
  frmWebOpen dialog;
  dialog.ModeOpen = false;
  dialog.WebFilter = image_tool::kWebFilter;
  dialog.ExplorerFilter = image_tool::kDiskFilter;
  dialog.SetCaption("Save as");
  const std::size_t point = m_document.PristineCopy.rfind('.');
  // The text after the last point: "a.b.gif" gives "gif".
  dialog.DefaultExt = point == std::string::npos ? "" : m_document.PristineCopy.substr(point + 1);
  dialog.Show(forms::vbModal);
  bool chosen = dialog.FileSelected != kSourceNone;
  // Saving copies the working file's bytes without converting them, so a target of another type
  // would get contents that do not match it.
  if (chosen &&
      modSharedCode::GetImageType(dialog.strSelectedFileName) != modSharedCode::GetImageType(m_document.PristineCopy)) {
    RefusedTypeChange();
    chosen = false;
  }
  // The three results are written only for an accepted choice; otherwise the caller's values stay
  // as they were.
  if (chosen) {
    kind = dialog.FileSelected;
    target = dialog.strSelectedFileName;
    replaces = dialog.ReplacesFile;
  }
  dialog.Unload();
  return chosen;
}

void frmImageTinctoria::btnSaveAs_Click() {
  if (m_document.WorkingFile.empty()) return;
  std::int32_t kind = m_document.SourceKind;
  std::string target;
  bool replaces = false;
  // The web dialog can also answer with a disk file, so kind may change here; the disk dialog
  // below leaves it alone.
  if (m_document.SourceKind == kSourceWeb) {
    if (!ChooseSaveAsTarget(kind, target, replaces)) return;
  } else {
    try {
      cd.SetFilter(image_tool::kDiskFilter);
      cd.SetFilterIndex(FilterEntryOf(m_document.PristineCopy));
      // Makes Cancel raise an error, which the handler below turns into a quiet return.
      cd.SetCancelError(true);
      cd.SetFlags(forms::cdlOFNOverwritePrompt | forms::cdlOFNHideReadOnly);
      cd.ShowSave();
    } catch (const std::exception&) {
      return;
    }
    if (modSharedCode::GetImageType(cd.FileName()) != modSharedCode::GetImageType(m_document.PristineCopy)) {
      RefusedTypeChange();
      return;
    }
    target = cd.FileName();
    replaces = cd.ReplacesFile();
  }
  try {
    m_document.SaveAs(kind, target, replaces, ActiveWeb().Get());
  } catch (const std::exception&) {
    forms::MsgBox("Error occured while saving the image.", forms::vbOKOnly | forms::vbCritical, kTitle);
    return;
  }
  UpdateCaption(true);
  FinishSave();
}

void frmImageTinctoria::FinishSave() {
  // The document's own saves leave ChangeCount alone, so it is reset here, after either command
  // has succeeded.
  m_document.ChangeCount = 0;
  try {
    // SaveAs has already updated SourceKind, so a web image just saved to disk causes no refresh.
    if (m_document.SourceKind == kSourceWeb)
      if (const com::ComPtr<fp::Web> web = ActiveWeb()) web->Refresh(false);
  } catch (const std::exception&) {
    // The image is saved; FrontPage shows it at its next look at the web.
  }
  // No member of the form is used after this call.
  Unload();
  modFPOLE::vtiBringToTop();
}
