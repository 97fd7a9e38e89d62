// Start-up, first paint, closing, the status line and busy state, and the menu row (but for
// Save and Save As, frmThemeTinctoria_Save.cpp).

#include <exception>

#include "forms/forms.h"
#include "frontpage/theme_properties.h"
#include "help/ShowHelp.h"
#include "help/frmAbout.h"
#include "help/frmQuickReference.h"
#include "resources/modResources.h"
#include "shared/diagnostic_log.h"
#include "shared/path_utilities.h"
#include "shared/settings.h"
#include "shared/window_placement.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "theme_store/modFPOLE.h"
#include "win/files.h"
#include "win/vb_error.h"

namespace {

// Also the name under which the settings and the window placement are stored, so changing it would
// cut the tool off from what it saved before.
constexpr const char* kTitle = "Theme Tinctoria";
constexpr std::int16_t kThemeTool = 1;

using modSharedCode::LogLine;

}  // namespace

// The order matters: logging is set up before the first log line, and both folders are known
// before ListWebThemes and SetUpColourBand use them. g_FPApp must already be connected, since it
// is used at once. An exception on the way ends in ShowLoadFailure.
void frmThemeTinctoria::Form_Load() {
  try {
    const std::string version = modFPOLE::g_FPApp->Version();
    modFPOLE::SetExplorerProgId(version);
    ZOrder(forms::vbBringToFront);
    SetCaption(kTitle);

    FirstPaintPending = true;
    SuppressPass = false;
    PassRunning = false;
    SetBusy(false);

    modSharedCode::g_LogPrefix = "TT";
    // Text that is not a number gives 0, the same as the default.
    modSharedCode::g_LogMode =
        static_cast<std::int16_t>(std::atoi(modSharedCode::ReadSetting(kTitle, "Window", "Logging", "0").c_str()));
    LogLine("==============================");
    LogLine("TT started");
    LogLine("Tinctoria version - " + modSharedCode::GetVersionString(true));
    LogLine("OS info - " + modSharedCode::GetOSInfo());
    LogLine(modFPOLE::GetFrontPageInfo());

    ShowSharedNotice = true;
    // Stays true until the first theme has been chosen and the colour band set up; when loading
    // fails it is not cleared.
    WindowStarting = true;

    // A missing setting counts as "1", so the About window appears at the first start; the "0"
    // written afterwards skips it from then on.
    if (modSharedCode::ReadSetting(kTitle, "Window", "Splash", "1") == "1") {
      btnAbout_Click();
      modSharedCode::WriteSetting(kTitle, "Window", "Splash", "0");
    }

    modSharedCode::RestoreWindowPlacement(*this, kTitle);

    SharedImageNotice =
        "In selecting or deselecting this element, you may have noticed that multiple theme elements were selected "
        "or deselected. This is because the image associated with this element is also used by other elements in "
        "this theme.";
    FillElementKeys(ElementKeys);
    UndoHistory.Clear();
    RedoHistory.Clear();
    ThemeModified = false;
    SaveAsPrompt = "Enter new theme details:\r\n";
    // No theme is open yet.
    CurrentThemeIndex = -1;

    TempFolder = modSharedCode::GetTempFolder();
    LogLine("Temp path: " + TempFolder);
    ThemeCacheFolder = modFPOLE::GetFrontPageThemeCache(version);
    LogLine("FP Temp path: " + ThemeCacheFolder);

    cmdRedo.SetEnabled(false);
    cmdUndo.SetEnabled(false);
    cmbThemeName.Clear();

    ListWebThemes();

    if (cmbThemeLabel.ListCount() > 0) {
      cmbThemeLabel.SetListIndex(0);
      SetUpColourBand();
      WindowStarting = false;
      LogLine("TT loaded");
      return;
    }
    LogLine("No themes were opened by FP");
    forms::MsgBox(
        "You must open one or more pages in FrontPage that use theme(s) you wish to edit. If you have already opened "
        "pages, you may have to save them to get the themes to appear in the list.",
        forms::vbOKOnly | forms::vbCritical, kTitle);
    ShowLoadFailure(false);
  } catch (const std::exception& failure) {
    // The cast gives null for other kinds of exception, so only a failure to create an object is
    // reported to the user as a missing component.
    const auto* error = dynamic_cast<const win::VbError*>(&failure);
    ShowLoadFailure(error && error->Number() == win::vbErrCantCreateObject);
  }
}

// Adds to both lists together, so that one index finds a theme's name and its title. Without an
// active web the lists stay empty, and Form_Load then tells the user to open pages.
void frmThemeTinctoria::ListWebThemes() {
  const com::ComPtr<fp::Web> web = modFPOLE::g_FPApp->ActiveWeb();
  if (!web) return;
  const com::ComPtr<fp::Themes> themes = web->Themes();
  for (long i = 0; i < themes->Count(); ++i) {
    const com::ComPtr<fp::Theme> theme = themes->Item(i);
    const std::string name = theme->Name();
    // OpenTheme copies from this cache, so a theme without a folder there is left out. List
    // positions can therefore differ from the web's: if the second of three themes is skipped, the
    // third gets position 1.
    if (!win::FolderExists(ThemeCacheFolder + name)) continue;
    LogLine("Listing theme \"" + name + "\"...");
    cmbThemeName.AddItem(name);
    cmbThemeLabel.AddItem(theme->Label());
  }
  LogLine("Web theme: " + web->ThemeProperties(fp::fpThemeName).ToString());
}

// Leaves the window open with About, Help and Close still usable.
void frmThemeTinctoria::ShowLoadFailure(bool componentMissing) {
  LogLine("Error occured while loading TT");
  // The controls are disabled one by one because frameMenu also holds the buttons that must keep
  // working. A later SetBusy(false) enables only the frames and does not bring these back.
  for (forms::Control* control : std::initializer_list<forms::Control*>{
           &cmbThemeLabel, &lstImageNames, &cmdSelectAll, &cmdSelectNone, &cmdSelectActive, &cmdSelectNormal,
           &sldBrightness, &sldSaturation, &sldHue, &cmdUndo, &cmdRedo, &cmdReset, &cmdSave, &cmdSaveAs})
    control->SetEnabled(false);
  wbbImagePreview.SetVisible(false);
  if (componentMissing) {
    forms::MsgBox(
        "A required component of Tinctoria, Colorizer, cannot be initialised.\r\nTinctoria product will not work.",
        forms::vbOKOnly | forms::vbCritical, kTitle);
  }
}

void frmThemeTinctoria::Form_Paint() {
  if (!FirstPaintPending) return;
  // Cleared before the calls below, so a repaint they cause does not run them again.
  FirstPaintPending = false;
  Form_Resize();
  frmQuickReference::ShowAtFirstPaint();
}

void frmThemeTinctoria::SetStatus(const std::string& text) {
  lblStatus.SetCaption(text);
  lblStatus.Refresh();
}

// Calls are not counted: a single SetBusy(false) ends the busy state, however many calls began it.
void frmThemeTinctoria::SetBusy(bool busy) {
  Busy = busy;
  SetMousePointer(busy ? forms::vbHourglass : forms::vbDefault);
  for (forms::Frame* frame : {&frameImageList, &frameImageListControl, &frameMenu, &framePreview, &frameProcess})
    frame->SetEnabled(!busy);
}

void frmThemeTinctoria::btnAbout_Click() { frmAbout::ShowFor(kThemeTool); }

void frmThemeTinctoria::btnHelp_Click() { ShowHelp(); }

void frmThemeTinctoria::cmdCancel_Click() {
  // FrontPage comes forward only if the window really closed, not when the user cancelled or a
  // save failed.
  if (Unload()) BringFrontPageToTop();
}

void frmThemeTinctoria::BringFrontPageToTop() { modFPOLE::vtiBringToTop(); }

// A busy window refuses to close without asking, and an unmodified theme closes without a
// question. The reason for the unload is ignored, so the same rules hold however the window is
// closed.
void frmThemeTinctoria::Form_QueryUnload(bool& cancel, int) {
  if (Busy) {
    cancel = true;
    return;
  }
  if (!ThemeModified) return;
  switch (AskAboutModifiedTheme()) {
    case forms::vbYes:
      // Saves the theme over itself and applies it to the web. If the save fails the window stays
      // open, and the changes are not lost.
      cancel = !SaveTheme(cmbThemeName.List(CurrentThemeIndex), cmbThemeLabel.List(CurrentThemeIndex), true, false);
      break;
    case forms::vbNo:
      break;
    default:
      cancel = true;
  }
}

// Takes the title at CurrentThemeIndex rather than the list's current choice, so the question
// names the open theme. The index must be valid, not -1.
int frmThemeTinctoria::AskAboutModifiedTheme() {
  const std::string question =
      modSharedCode::ExpandPlaceholders(modResources::LoadResString(102), {cmbThemeLabel.List(CurrentThemeIndex)});
  return forms::MsgBox(question, forms::vbYesNoCancel | forms::vbQuestion, kTitle);
}

// The steps are guarded separately, so that a failure to save the placement does not keep the
// working copies from being deleted.
void frmThemeTinctoria::Form_Unload(bool&) {
  try {
    modSharedCode::SaveWindowPlacement(*this, kTitle);
  } catch (const std::exception& failure) {
    LogLine(std::string("Error occured while saving the window placement: ") + failure.what());
  }
  try {
    // TempFolder is still empty when loading failed early; without the check the path would be a
    // relative "Tinctoria". A failed deletion is ignored and does not hold up closing.
    if (!TempFolder.empty() && win::FolderExists(TempFolder + "Tinctoria")) win::DeleteFolder(TempFolder + "Tinctoria");
  } catch (const std::exception&) {
  }
  // Replacing the band with a fresh one lets go of its Colorizer now instead of when the form
  // object is destroyed.
  Band = ColourBand();
  LogLine("Unloading TT");
}
