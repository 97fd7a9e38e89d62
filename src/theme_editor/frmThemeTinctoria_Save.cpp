// Saving the open theme into FrontPage's themes folder and the open web: Save, Save As with its
// dialog, and the save that the questions on closing and switching run.

#include <cstdio>
#include <exception>

#include "com/com_ptr.h"
#include "forms/forms.h"
#include "frontpage/application.h"
#include "frontpage/theme_properties.h"
#include "shared/diagnostic_log.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "theme_store/frmSaveAs.h"
#include "theme_store/modFPOLE.h"
#include "theme_store/modThemeFiles.h"
#include "win/ansi_text.h"
#include "win/files.h"
#include "win/vb_error.h"

namespace {

constexpr const char* kTitle = "Theme Tinctoria";
constexpr const char* kNewThemePrompt = "Enter new theme details:\r\n";
// Logged for an exception that is not a win::VbError and so has no number of its own; HexNumber
// writes it as 33.
constexpr int kInternalError = 51;

using modSharedCode::LogLine;

void ShowError(const std::string& text) { forms::MsgBox(text, forms::vbOKOnly | forms::vbCritical, kTitle); }

// The cast makes a negative error number come out as its eight two's complement digits:
// -2147467259 gives 80004005. Sixteen characters hold these and the closing zero.
std::string HexNumber(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(number));
  return text;
}

constexpr const char* kOverwriteWarning =
    "We strongly recommend that you save your theme using the\r\n"
    "Save As... button. Overwriting a theme used on another web\r\n"
    " may inadvertently change its color as well.\r\n"
    "\r\n"
    "If you still save this theme and your changes do not appear in\r\n"
    "FrontPage, please restart FrontPage and bring up the web\r\n"
    "again to see your theme changes.\r\n"
    "\r\n"
    "Are you sure you want to overwrite the current theme ?";

bool IsPlainFile(const win::DirectoryEntry& entry) {
  return (entry.attributes &
          (win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM)) == 0;
}

// The working copy's .inf under the new theme's name. An earlier Save As of the same open theme
// that failed later may have renamed it already; that one is taken, and when there is none at
// all, the source theme's own.
void NameWorkingInf(const std::string& workFolder, const std::string& source, const std::string& themeName,
                    const std::string& sourceInf) {
  // With source "blends", a first Save As to "blends1" renames blends.inf to blends1.inf. If that
  // save then fails, a second one to "blends2" finds no blends.inf, picks up blends1.inf and
  // renames it to blends2.inf, so one .inf moves along instead of a second one appearing.
  const std::string target = workFolder + themeName + ".inf";
  std::string current = workFolder + source + ".inf";
  if (!win::FileExists(current)) {
    current.clear();
    for (const win::DirectoryEntry& entry : win::ListFolder(workFolder))
      if (IsPlainFile(entry) && win::ToLowerAscii(entry.name).ends_with(".inf")) current = workFolder + entry.name;
  }
  if (current.empty()) {
    win::CopyFile(sourceInf, target, true);
  } else if (!win::EqualsIgnoreCase(current, target)) {
    // Names that differ only in case are one file to Windows, so there is nothing to rename then.
    win::RenameFile(current, target);
  }
}

}  // namespace

// Returns true only after a completed save, this one or the Save As it hands over to. An exception
// ends in the catch below, which reports it and returns false with ThemeModified untouched, so the
// edits still count as unsaved. The early exits return from inside the try and must each call
// SetBusy(false) themselves, or the window stays busy.
bool frmThemeTinctoria::SaveTheme(const std::string& themeName, const std::string& themeTitle, bool applyToWeb,
                                  bool saveAsNew) {
  SetBusy(true);
  bool result = false;
  // The number of the statement running, which the failure report names.
  int statement = 0;
  try {
    statement = 1;
    LogLine("Saving theme \"" + themeTitle + "\" (" + themeName + ")...");
    const std::string source = ThemeName;
    LogLine("Source theme: " + source);

    statement = 2;
    const std::string version = modFPOLE::g_FPApp->Version();
    const std::string globalFolder = modFPOLE::GetThemesFolder(version, true);
    // Asked for only when the global folder is known, so just the first folder that is missing
    // gets reported.
    const std::string userFolder = globalFolder.empty() ? "" : modFPOLE::GetThemesFolder(version, false);
    std::string sourceFolder;
    if (globalFolder.empty()) {
      LogLine("Unable to determine global themes folder path");
      ShowError("Unable to determine global themes folder path.");
    } else if (userFolder.empty()) {
      LogLine("Unable to determine user themes folder path");
      ShowError("Unable to determine user themes folder path.");
    } else {
      statement = 3;
      // The global folder is tried first, so a theme present in both is taken from there.
      sourceFolder = modFPOLE::CombinePath(globalFolder, {source});
      if (!win::FolderExists(sourceFolder)) sourceFolder = modFPOLE::CombinePath(userFolder, {source});
      if (!win::FolderExists(sourceFolder)) {
        LogLine("Unable to locate source theme");
        ShowError("Unable to locate source theme");
        sourceFolder.clear();
      }
    }
    if (sourceFolder.empty()) {
      SetBusy(false);
      return false;
    }
    LogLine("Source theme found in " + sourceFolder);
    const std::string sourceInf = sourceFolder + "\\" + source + ".inf";
    const std::string sourceElm = sourceFolder + "\\" + source + ".elm";

    if (!saveAsNew) {
      statement = 4;
      // A read-only theme cannot be overwritten, so the save turns into a Save As. PromptSaveAs
      // calls back into SaveTheme with saveAsNew set, which skips this check, so the nesting stops
      // at one level.
      if (modThemeFiles::IsThemeReadOnly(sourceInf)) {
        LogLine("Source theme is read-only. Needs to be saved as some other theme.");
        SaveAsPrompt = "This theme is read only. Please enter new theme details to save as:";
        result = PromptSaveAs(applyToWeb);
        SetBusy(false);
        return result;
      }
      statement = 5;
      if (forms::MsgBox(kOverwriteWarning, forms::vbYesNo | forms::vbQuestion, kTitle) == forms::vbNo) {
        SetBusy(false);
        return false;
      }
    }

    statement = 6;
    const com::ComPtr<fp::Web> web = modFPOLE::g_FPApp->ActiveWeb();
    if (!web) throw win::VbError(win::vbErrObjectNotSet);
    const int settings = web->ThemeProperties(fp::fpThemeDefaultSettings).ToLong();

    statement = 7;
    SetStatus("Creating theme folder...");
    bool showsHidden = false;
    // A web whose property cannot be read counts as not showing hidden pages, which selects the
    // OLE way of making the folder.
    try {
      showsHidden = web->Properties()->Item("vti_showhiddenpages").ToBool();
    } catch (const std::exception&) {
    }
    const std::string webThemeFolder = "_themes/" + themeName;
    // Only a folder this save made is removed again afterwards; one the web had stays.
    bool folderMadeHere = false;
    statement = 8;
    // The folder is made in one of two ways: through the vti calls when the web does not show
    // hidden pages, or through the object model further down when it does and LocateFolder finds
    // none. Both set folderMadeHere, which decides about the removal later.
    if (!showsHidden && !modFPOLE::vtiIsFolderInWeb(webThemeFolder)) {
      LogLine("Using OLE to create theme folder on the web...");
      modFPOLE::vtiCreateFolder(webThemeFolder);
      folderMadeHere = true;
    }
    statement = 9;
    com::ComPtr<fp::WebFolder> folder = web->LocateFolder(webThemeFolder);
    if (!folder && showsHidden) {
      statement = 10;
      LogLine("Using OM to create theme folder on the web...");
      folder = web->RootFolder()->Folders()->Item("_themes")->Folders()->Add(themeName);
      folderMadeHere = true;
    }
    if (!folder) {
      // Nothing can be written without it: a failure, with the work kept in the window.
      LogLine("Unable to locate/create theme folder on the web.");
      ShowError("Unable to locate/create theme folder on the web.");
      SetStatus("Theme save operation failed");
      SetBusy(false);
      return false;
    }

    const std::string workFolder = WorkFolder + "\\";
    if (saveAsNew) {
      statement = 11;
      NameWorkingInf(workFolder, source, themeName, sourceInf);
      statement = 12;
      // The new theme is its author's: a read-only source gives a copy that can be saved over.
      const std::string workInf = workFolder + themeName + ".inf";
      // Source and target are the same path, so the .inf is rewritten in place. It needs its new
      // name from NameWorkingInf first, and must hold the new title before the loop below uploads
      // it.
      modThemeFiles::WriteThemeInf(workInf, workInf, WorkFolder, themeTitle);

      statement = 13;
      LogLine("Copying theme files to the web...");
      const com::ComPtr<fp::WebFiles> files = folder->Files();
      for (const win::DirectoryEntry& entry : win::ListFolder(WorkFolder)) {
        if (!IsPlainFile(entry)) continue;
        SetStatus("Copying " + entry.name + "...");
        files->Add(workFolder + entry.name, true);
      }

      statement = 14;
      LogLine("Marking the new theme as fresh...");
      SetStatus("Refreshing theme...");
      // A zero is only reported: the files are on the web by now, so the save goes on and can
      // still end as successful.
      if (modFPOLE::vtiMakeThemeFresh(web->WebAddress(), themeName) == 0)
        forms::MsgBox("New theme was added to the active web but could not be downloaded automatically.",
                      forms::vbOKOnly | forms::vbInformation, kTitle);
    } else {
      statement = 15;
      LogLine("Updating local theme files...");
      SetStatus("Refreshing theme...");
      statement = 16;
      // Overwriting works on the installed theme in sourceFolder: the .inf is rewritten in place
      // with the title, then the .elm takes the images in WorkFolder.
      modThemeFiles::WriteThemeInf(sourceInf, sourceInf, sourceFolder, themeTitle);
      statement = 17;
      modThemeFiles::WriteThemeElm(sourceElm, sourceElm, WorkFolder);
      // FrontPage's copy is the history's untouched source: it takes the new images only once
      // the theme itself holds them.
      statement = 18;
      if (applyToWeb) win::CopyFolder(WorkFolder, ThemeCacheFolder + themeName);
    }

    // For a new theme that is not to be applied, the web folder was only the way to hand the files
    // to vtiMakeThemeFresh, so it can go once that call is done.
    if (!applyToWeb && saveAsNew) {
      statement = 19;
      if (folderMadeHere) {
        LogLine("Removing web theme folder...");
        SetStatus("Deleting web folder...");
        folder->Delete();
      }
    } else if (applyToWeb && saveAsNew) {
      statement = 20;
      LogLine("SaveAs: Applying theme to web...");
      SetStatus("Applying theme to web...");
      modFPOLE::g_FPApp->ActiveWeb()->ApplyTheme(themeName, settings);
    } else if (applyToWeb) {
      statement = 21;
      // If the web itself uses the theme, the whole web gets it again. Otherwise it belongs to
      // single pages, and the first open page window found with it is updated, with the settings
      // of that page's file instead of the web's.
      if (web->ThemeProperties(fp::fpThemeName).ToString() == themeName) {
        LogLine("Save: Applying theme to web...");
        SetStatus("Applying theme to web...");
        modFPOLE::g_FPApp->ActiveWeb()->ApplyTheme(themeName, settings);
      } else {
        LogLine("Save: Applying theme to page...");
        SetStatus("Applying theme to page...");
        statement = 22;
        const com::ComPtr<fp::PageWindows> pages = modFPOLE::g_FPApp->ActiveWebWindow()->PageWindows();
        for (long i = 0; i < pages->Count(); ++i) {
          const com::ComPtr<fp::PageWindow> page = pages->Item(i);
          if (page->ThemeProperties(fp::fpThemeName).ToString() != themeName) continue;
          statement = 23;
          const com::ComPtr<fp::WebFile> file = page->File();
          if (!file) throw win::VbError(win::vbErrObjectNotSet);
          LogLine("Save: Applying theme to page..." + file->Url());
          const int pageSettings = file->ThemeProperties(fp::fpThemeDefaultSettings).ToLong();
          statement = 24;
          page->ApplyTheme(themeName, pageSettings);
          statement = 25;
          page->FinishPageTheme(false);
          break;
        }
      }
    }

    statement = 26;
    LogLine("Refreshing web...");
    SetStatus("Refreshing web...");
    web->Refresh(true);
    statement = 27;
    LogLine("Recalculating hyperlinks...");
    SetStatus("Recalculating links...");
    web->RecalcHyperlinks();
    SetStatus("");
    LogLine("Theme saved.");
    ThemeModified = false;
    result = true;
  } catch (const std::exception& failure) {
    const auto* error = dynamic_cast<const win::VbError*>(&failure);
    const int number = error ? error->Number() : kInternalError;
    const std::string description = error ? error->Description() : failure.what();
    LogLine("Error " + HexNumber(number) + " (" + description + ") occured on line " + std::to_string(statement) +
            " in function SaveTheme");
    ShowError("Error occured while saving theme.");
    SetStatus("Theme save operation failed");
    result = false;
  }
  SetBusy(false);
  return result;
}

// Name and title come from CurrentThemeIndex, not from the combo selection: when the user switches
// themes, the selection has already moved to the next theme while the one to be saved is still the
// open one. The result is that of the save, or false when the dialog is cancelled.
bool frmThemeTinctoria::PromptSaveAs(bool applyToWeb) {
  std::string name = cmbThemeName.List(CurrentThemeIndex);
  std::string title = cmbThemeLabel.List(CurrentThemeIndex);
  bool apply = applyToWeb;
  frmSaveAs dialog;
  const bool confirmed = dialog.RunModal(SaveAsPrompt, name, title, apply);
  // Reset before the cancel test, so the read-only message set by SaveTheme serves one dialog
  // only.
  SaveAsPrompt = kNewThemePrompt;
  if (!confirmed) {
    LogLine("Save as operation cancelled");
    return false;
  }
  return SaveTheme(name, title, apply, true);
}

// A cancelled or failed save returns false and keeps the window open with its edits. FrontPage is
// brought to the front only when Unload returns true.
void frmThemeTinctoria::cmdSave_Click() {
  if (!SaveTheme(cmbThemeName.Text(), cmbThemeLabel.Text(), true, false)) return;
  if (Unload()) BringFrontPageToTop();
}

void frmThemeTinctoria::cmdSaveAs_Click() {
  if (!PromptSaveAs(true)) return;
  if (Unload()) BringFrontPageToTop();
}
