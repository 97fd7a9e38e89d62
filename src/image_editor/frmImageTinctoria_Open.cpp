// Opening and closing an image, the Open and Reset commands, and what the window shows of the
// open image (its caption and the commands it enables).

#include <cmath>
#include <exception>

#include "image_editor/frmImageTinctoria.h"
#include "image_editor/image_tool.h"
#include "shared/diagnostic_log.h"
#include "shared/error_report.h"
#include "shared/path_utilities.h"
#include "theme_store/modFPOLE.h"
#include "web_dialog/frmWebOpen.h"
#include "win/vb_error.h"

using image_tool::kTitle;

namespace {

// Fits the FrontPage call to the callback MakeCopies takes: a result of 0 means failure.
bool FetchWebDocument(const std::string& address, const std::string& localFile) {
  return modFPOLE::vtiGetDocToFile(address, localFile) != 0;
}

bool WebIsOpen() { return modFPOLE::g_FPApp && modFPOLE::g_FPApp->ActiveWeb(); }

// Rounds because a stored picture size is itself rounded. At 15 twips a pixel, 101 pixels are
// stored as 2672 himetric, or about 1514.8 twips; cutting off the fraction would show 100.
int PixelsOf(int himetric, int twipsPerPixel) {
  return static_cast<int>(std::lround(forms::HimetricToTwips(himetric) / static_cast<double>(twipsPerPixel)));
}

}  // namespace

// The size comes from the picture on display, so with an image this must run after the picture has
// been set.
void frmImageTinctoria::UpdateCaption(bool withImage) {
  std::string caption = kTitle;
  if (withImage) {
    const forms::StdPicture& picture = picImage.Picture();
    caption += " - " + m_document.ImageName + " (" +
               std::to_string(PixelsOf(forms::PictureWidth(picture), forms::Screen::TwipsPerPixelX())) + "x" +
               std::to_string(PixelsOf(forms::PictureHeight(picture), forms::Screen::TwipsPerPixelY())) + ")";
  }
  SetCaption(caption);
}

void frmImageTinctoria::EnableImageCommands(bool enabled) {
  btnSave.SetEnabled(enabled);
  btnSaveAs.SetEnabled(enabled);
  btnReset.SetEnabled(enabled);
}

void frmImageTinctoria::ShowWorkingFile() { picImage.SetPicture(m_document.WorkingPicture()); }

// Uses the disk dialog when no web is open and the web dialog otherwise. kind and target are
// written only when a file was chosen, and an exception counts as no choice.
bool frmImageTinctoria::ChooseImageToOpen(std::int32_t& kind, std::string& target) {
  try {
    if (!WebIsOpen()) {
      cd.SetFilter(image_tool::kDiskFilter);
      cd.SetInitDir("");
      // Makes Cancel raise an error, which the catch below turns into false; otherwise a cancelled
      // dialog would pass for a choice.
      cd.SetCancelError(true);
      cd.SetFlags(forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly);
      cd.ShowOpen();
      kind = kSourceDisk;
      target = cd.FileName();
      return true;
    }
    frmWebOpen dialog;
    dialog.ModeOpen = true;
    dialog.WebFilter = image_tool::kWebFilter;
    dialog.ExplorerFilter = image_tool::kDiskFilter;
    dialog.SetCaption("Open");
    dialog.Show(forms::vbModal);
    const bool chosen = dialog.FileSelected != kSourceNone;
    if (chosen) {
      kind = dialog.FileSelected;
      target = dialog.strSelectedFileName;
    }
    dialog.Unload();
    return chosen;
  } catch (const std::exception&) {
    return false;
  }
}

// Expects SourceKind and TargetPath to be set and the copies of the previous image to be gone. A
// source of kSourceNone only clears the picture box.
void frmImageTinctoria::OpenImage() {
  picImage.Cls();
  picImage.Refresh();
  if (m_document.SourceKind == kSourceNone) return;
  try {
    if (!m_document.MakeCopies(FetchWebDocument)) {
      forms::MsgBox("Failed to open web image", forms::vbOKOnly | forms::vbCritical, kTitle);
      return;
    }
    // The picture comes first: the layout needs the box at its new size, and the caption reads the
    // picture's dimensions.
    ShowWorkingFile();
    picImage.SetVisible(false);
    LayOutImage();
    UpdateCaption(true);
    frameQF.SetVisible(m_document.IsJpeg);
    frameQF.Refresh();
    // Setting the text also moves vsQF through txtQF_Change, and vsQF is where RecolourImage reads
    // the quality. It has to precede ResetSliders, which already recolours the image.
    if (m_document.IsJpeg) txtQF.SetText("75");
    ResetSliders();
    EnableImageCommands(true);
  } catch (const std::exception& failure) {
    const modSharedCode::ErrorReport error = modSharedCode::ReportOf(failure);
    modSharedCode::LogLine(modSharedCode::UnexpectedErrorLine(error, "opening the image"));
    forms::MsgBox(
        error.number == win::vbErrInvalidPicture ? "Invalid image file" : "Error occured while opening the image file",
        forms::vbOKOnly | forms::vbCritical, kTitle);
    // The copies of an image that could not be opened are of no use to anyone.
    try {
      m_document.DeleteCopies();
    } catch (const std::exception&) {
    }
    // Runs even if deleting the copies failed, so the document does not go on pointing at an image
    // that never opened.
    m_document.Forget();
    picImage.Cls();
    UpdateCaption(false);
  }
}

// Asks nothing about unsaved changes; that is up to the callers. False makes OpenChosenImage give
// up, while Form_Unload carries on regardless.
bool frmImageTinctoria::CloseImage() {
  try {
    modSharedCode::LogLine("Closing image...");
    EnableImageCommands(false);
    m_document.DeleteCopies();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void frmImageTinctoria::btnOpen_Click() {
  if (m_document.ChangeCount > 0) {
    const int answer = forms::MsgBox(image_tool::kModifiedQuestion, forms::vbYesNoCancel | forms::vbQuestion, kTitle);
    if (answer == forms::vbCancel) return;
    if (answer == forms::vbYes) {
      if (!SaveImage()) return;
      // If the user now cancels the file dialog, the saved image stays open and must not count as
      // changed. After No the count is kept, so the question comes again next time.
      m_document.ChangeCount = 0;
    }
  }
  std::int32_t kind = kSourceNone;
  std::string target;
  if (ChooseImageToOpen(kind, target)) OpenChosenImage(kind, target);
}

void frmImageTinctoria::OpenChosenImage(std::int32_t kind, const std::string& target) {
  // The old image is closed before its source is overwritten, so a failed close leaves SourceKind
  // and TargetPath as they were.
  if (!CloseImage()) return;
  m_document.SourceKind = kind;
  m_document.TargetPath = target;
  OpenImage();
}

void frmImageTinctoria::btnReset_Click() {
  // Resetting the sliders recolours the open image through their handlers. That has to be over
  // before the working file is reverted, or the recolouring would run on top of the reverted file.
  ResetSliders();
  if (m_document.WorkingFile.empty()) return;
  try {
    m_document.RevertWorkingFile();
    ShowWorkingFile();
  } catch (const std::exception& failure) {
    modSharedCode::LogLine(modSharedCode::UnexpectedErrorLine(modSharedCode::ReportOf(failure), "resetting the image"));
  }
}
