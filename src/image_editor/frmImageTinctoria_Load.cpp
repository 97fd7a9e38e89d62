// Start-up and closing of the image editor window, and its About, Help and Close buttons.

#include <charconv>
#include <exception>
#include <initializer_list>
#include <string>

#include "help/ShowHelp.h"
#include "help/frmAbout.h"
#include "image_editor/frmImageTinctoria.h"
#include "image_editor/image_tool.h"
#include "shared/diagnostic_log.h"
#include "shared/error_report.h"
#include "shared/path_utilities.h"
#include "shared/settings.h"
#include "shared/window_placement.h"
#include "theme_store/modFPOLE.h"
#include "win/vb_error.h"

using image_tool::kTitle;

namespace {

// A stored mode that is not a number is off, rather than a window that does not start.
std::int16_t LoggingModeOf(const std::string& text) {
  // The whole text has to be a number that fits 16 bits: "2" gives 2, while "2x", "" and "70000"
  // give 0.
  std::int16_t mode = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mode);
  return error == std::errc() && end == text.data() + text.size() ? mode : 0;
}

}  // namespace

// Prepares logging first, then the document and the colour band, and only then looks for a
// selected image. An exception that reaches this level leads to StartUpFailed; a picture that
// cannot be opened does not, because OpenImage handles that itself.
void frmImageTinctoria::Form_Load() {
  try {
    modSharedCode::g_LogPrefix = "IT";
    modSharedCode::g_LogMode = LoggingModeOf(modSharedCode::ReadSetting(kTitle, "Window", "Logging", "0"));
    modSharedCode::LogLine("==============================");
    modSharedCode::LogLine("IT started");
    modSharedCode::LogLine("Tinctoria version - " + modSharedCode::GetVersionString(true));
    modSharedCode::LogLine("OS info - " + modSharedCode::GetOSInfo());
    modSharedCode::LogLine(modFPOLE::GetFrontPageInfo());
    modFPOLE::SetExplorerProgId(modFPOLE::g_FPApp->Version());
    ZOrder();
    UpdateCaption(false);
    // A missing setting counts as "1", so the About box appears at the first start; the "0" stored
    // afterwards keeps it away from later ones.
    if (modSharedCode::ReadSetting(kTitle, "Window", "Splash", "1") == "1") {
      btnAbout_Click();
      modSharedCode::WriteSetting(kTitle, "Window", "Splash", "0");
    }
    // The folder is set after Clear, so that clearing cannot undo it, and before SetUp, which is
    // given it.
    m_document.Clear();
    m_document.TempFolder = modSharedCode::GetTempFolder();
    modSharedCode::LogLine("Temp path: " + m_document.TempFolder);
    // The current slider values are passed along so that the band starts in step with the sliders.
    m_band.SetUp(m_document.TempFolder, imgBand, picBand, slBrightness.Value(), slSaturation.Value(), slHue.Value());
    OpenSelectedImage();
    modSharedCode::RestoreWindowPlacement(*this, kTitle);
    modSharedCode::LogLine("IT loaded");
  } catch (const std::exception& failure) {
    StartUpFailed(modSharedCode::ReportOf(failure));
  }
}

// Leaves the window open but of little use: About, Help and Close still work. A failure to write
// the log is swallowed so that the controls are disabled in every case.
void frmImageTinctoria::StartUpFailed(const modSharedCode::ErrorReport& error) {
  try {
    modSharedCode::LogLine(modSharedCode::UnexpectedErrorLine(error, "loading IT"));
  } catch (const std::exception&) {
  }
  for (forms::Control* control : std::initializer_list<forms::Control*>{&slBrightness, &slSaturation, &slHue, &btnReset,
                                                                        &btnOpen, &btnSave, &btnSaveAs})
    control->SetEnabled(false);
  // Only a component that cannot be created is reported to the user; other failures go to the log
  // alone.
  if (error.number == win::vbErrCantCreateObject)
    forms::MsgBox(
        "A required component of Tinctoria, Colorizer, cannot be initialised.\r\nTinctoria product will not work.",
        forms::vbOKOnly | forms::vbCritical, kTitle);
}

// Asks only when there are unsaved changes. Cancel, or a save that fails after Yes, keeps the
// window open; No leaves cancel untouched, so the window closes and the changes are lost.
void frmImageTinctoria::Form_QueryUnload(bool& cancel, int) {
  if (m_document.ChangeCount <= 0) return;
  const int answer = forms::MsgBox(image_tool::kModifiedQuestion, forms::vbYesNoCancel | forms::vbQuestion, kTitle);
  if (answer == forms::vbCancel) {
    cancel = true;
  } else if (answer == forms::vbYes) {
    if (!SaveImage()) {
      cancel = true;
      return;
    }
    m_document.ChangeCount = 0;
  }
}

// Clean-up goes on whatever happens on the way: the result of CloseImage is ignored, and a window
// placement that cannot be stored is only logged.
void frmImageTinctoria::Form_Unload(bool&) {
  CloseImage();
  m_band.DeleteFiles();
  try {
    modSharedCode::SaveWindowPlacement(*this, kTitle);
  } catch (const std::exception& failure) {
    modSharedCode::LogLine("Window placement not stored: " + modSharedCode::ReportOf(failure).description);
  }
  modFPOLE::vtiBringToTop();
  modSharedCode::LogLine("Unloading IT");
}

void frmImageTinctoria::btnAbout_Click() { frmAbout::ShowFor(2); }

void frmImageTinctoria::btnHelp_Click() { ShowHelp(); }

void frmImageTinctoria::btnCancel_Click() {
  // When the user cancels at the question about changes, the window stays and must keep its place
  // in front.
  if (Unload()) modFPOLE::vtiBringToTop();
}
