/*
 * Opens the chosen theme: copies its folder into a work folder, then goes through the element keys
 * in catalogue order and lists the images that the stylesheets name and the copy holds. Each
 * stylesheet passes from LoadStyleSheet through StyleMarkup into a new FrontPage page, whose
 * parsed rules StyleSheetIndex searches. AddElementRow fills two lists in step, so one row number
 * stands for the same element in both, and rows sharing a file share a group number.
 */
#include "theme_editor/frmThemeTinctoria.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "com/com_ptr.h"
#include "frontpage/application.h"
#include "shared/diagnostic_log.h"
#include "theme_editor/StyleSheetIndex.h"
#include "theme_editor/StyleSheetText.h"
#include "theme_store/modFPOLE.h"
#include "win/ansi_text.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace {

constexpr const char* kTitle = "Theme Tinctoria";
constexpr const char* kCrLf = "\r\n";

// Error 51, "Internal error", for failures that are not run-time errors of their own.
constexpr int kInternalError = 51;

// A theme's stylesheets hold a few kilobytes; one far larger is no theme's, and reading it
// through a page would cost time and memory out of all proportion.
constexpr std::uint64_t kMaxStyleSheetBytes = 1 << 20;

// The limit is 1048576 bytes; a file of exactly that size is still read.
win::VbError StyleSheetTooLarge() {
  return win::VbError(win::vbErrPathFileAccess, "The file is larger than a theme stylesheet can be (at most " +
                                                    std::to_string(kMaxStyleSheetBytes) + " bytes)");
}

// A plain file: not a folder, not hidden, not a system file.
bool IsPlainFile(const std::string& path) {
  if (!win::FileExists(path)) return false;
  return (win::GetFileAttributes(path) & (win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM)) == 0;
}

}  // namespace

int frmThemeTinctoria::FindRowFile(const std::string& fileName) const {
  for (int row = 0; row < lstGifNames.ListCount(); ++row)
    if (win::EqualsIgnoreCase(lstGifNames.List(row), fileName)) return row;
  return -1;
}

bool frmThemeTinctoria::LoadStyleSheet(const std::string& path) {
  // Emptied first, because OpenTheme inserts StyleMarkup even after a failed load and must not
  // insert the previous stylesheet again.
  StyleMarkup.clear();
  try {
    forms::Screen::SetMousePointer(forms::vbHourglass);
    // Checked before and after reading, for a file that grows meanwhile.
    if (win::FileLength(path) > kMaxStyleSheetBytes) throw StyleSheetTooLarge();
    const std::string bytes = win::ReadAllBytes(path);
    if (bytes.size() > kMaxStyleSheetBytes) throw StyleSheetTooLarge();
    const std::string text = win::Utf8FromAnsi(bytes);
    // The page needs a style element to parse rules, so bare text is wrapped in one. The search
    // uses a lower-case copy so that "<STYLE>" counts too; the text itself keeps its case.
    if (win::ToLowerAscii(text).find("<style>") != std::string::npos)
      StyleMarkup = kCrLf + text + kCrLf;
    else
      StyleMarkup = std::string(kCrLf) + "<style>" + kCrLf + text + kCrLf + "</style>" + kCrLf;
    forms::Screen::SetMousePointer(forms::vbDefault);
    return true;
  } catch (const std::exception& failure) {
    // Restored before the message box, so the user does not answer it under an hourglass.
    forms::Screen::SetMousePointer(forms::vbDefault);
    const auto* error = dynamic_cast<const win::VbError*>(&failure);
    const std::string description = error ? error->Description() : failure.what();
    modSharedCode::LogLine("Error while loading theme: " + path + " " + description);
    forms::MsgBox("Can't open file: " + path + kCrLf + description, forms::vbOKOnly | forms::vbCritical, kTitle);
    return false;
  }
}

void frmThemeTinctoria::AddElementRow(const std::string& key, const std::string& fileName, std::int16_t& groupCounter) {
  std::string path = WorkFolder + "\\" + fileName;
  // Stylesheets may write folders with "/", while the path is built with "\".
  std::replace(path.begin(), path.end(), '/', '\\');
  if (!win::StaysInsideFolder(fileName) || !IsPlainFile(path)) {
    modSharedCode::LogLine("        file not found");
    return;
  }
  // Searched before the new row is added, or the row would find itself.
  const int earlier = FindRowFile(fileName);
  lstGifNames.AddItem(fileName);
  lstImageNames.AddItem(key);
  // The first file gets group 1 and a second one 2; if the first file comes again, its row takes 1
  // and the counter stays at 2.
  const long group = earlier >= 0 ? RowGroup(earlier) : ++groupCounter;
  lstImageNames.SetItemData(lstImageNames.NewIndex(), group);
}

OpenThemeOutcome frmThemeTinctoria::OpenTheme() {
  CurrentThemeIndex = static_cast<std::int16_t>(cmbThemeName.ListIndex());
  lstImageNames.Clear();
  lstGifNames.Clear();
  ThemeName = cmbThemeName.Text();

  WorkFolder = TempFolder + "Tinctoria\\" + ThemeName;
  const std::string sourceFolder = ThemeCacheFolder + ThemeName;

  // The previous theme's copy and preview page go; the copy below decides whether this worked.
  try {
    const std::string workRoot = TempFolder + "Tinctoria";
    // The whole root goes, since the previous copy may lie under another theme's name.
    if (win::FolderExists(workRoot)) win::DeleteFolder(workRoot);
    win::CreateFolder(workRoot);
  } catch (const win::VbError&) {
  }

  try {
    // A link out of the theme (or round in a loop) is left behind; the rest of the theme opens.
    for (const win::SkippedEntry& skipped : win::CopyFolder(sourceFolder, WorkFolder))
      modSharedCode::LogLine("Not copied: " + skipped.path + ", " + skipped.reason);
  } catch (const win::VbError& error) {
    modSharedCode::LogLine("Error occured while loading theme: " + error.Description());
    forms::MsgBox(std::string("Error occured while retrieving theme files. ") + kCrLf + error.Description(),
                  forms::vbOKOnly | forms::vbCritical, kTitle);
    // The lists are already empty and ThemeName already names the new theme when this is returned.
    return OpenThemeOutcome::CopyFailed;
  }

  // The number of the statement running, for the failure report.
  int statement = 0;
  try {
    statement = 10;
    std::int16_t groupCounter = 0;
    modSharedCode::LogLine("Loading theme \"" + ThemeName + "\"");

    com::ComPtr<fp::PageWindow> pageWindow;
    bool styleSheetLoaded = false;
    std::string selector;
    // The current stylesheet's rules, indexed when its first element is looked up.
    std::optional<StyleSheetIndex> rules;
    // Most lines below come once per element or per rule: their text is built only when read.
    const bool logging = modSharedCode::IsLogging();
    auto openStyleSheet = [&](const std::string& fileName) {
      statement = 20;
      const std::string path = WorkFolder + "\\" + fileName;
      modSharedCode::LogLine("  Opening " + path);
      styleSheetLoaded = LoadStyleSheet(path);
      // Dropped before its page is closed, because the index holds rules of that page's document;
      // the next lookup builds a new one.
      rules.reset();
      statement = 30;
      // The previous page is closed before the next is added; for the first stylesheet there is
      // none.
      if (pageWindow) pageWindow->Close(false);
      statement = 40;
      pageWindow = modFPOLE::g_FPApp->ActiveWeb()->ActiveWebWindow()->PageWindows()->Add("");
      statement = 50;
      // This also runs after a failed load, with empty markup, so there is a page to close later.
      pageWindow->Document().body().insertAdjacentHTML("AfterBegin", StyleMarkup);
    };

    for (int i = 0; i < kElementKeyCount; ++i) {
      const std::string& key = ElementKeys[static_cast<std::size_t>(i)];
      // The catalogue is sorted by group, so a stylesheet is opened only at elements 0, 23 and 36.
      if (i == kFirstActiveElement || i == kFirstNormalElement || i == kFirstGlobalElement) {
        openStyleSheet(ElementStyleSheet(key));
        selector = ".mstheme";
        modSharedCode::LogLine("  Selector: " + selector);
      } else if (i == kBackgroundElement) {
        // The background is still read from the stylesheet opened at element 36, so only the
        // selector changes and the index is kept.
        selector = "body";
        modSharedCode::LogLine("  Selector: " + selector);
      }
      // One unreadable stylesheet costs only its own elements: if the first fails, 1 to 22 are
      // passed over too, and 23 opens the next.
      if (!styleSheetLoaded) continue;

      statement = 60;
      if (!rules) rules.emplace(pageWindow->Document().styleSheets().item(0).rules());
      if (logging) modSharedCode::LogLine("  Parsing " + std::to_string(rules->RuleCount()) + " rules...");
      const std::string property = ElementProperty(key);
      statement = 70;
      const StyleSheetIndex::Found found = rules->Find(selector, property);
      if (logging) {
        const std::string line = "  Selector found. Looking for attribute " + property + "...";
        // The search is already over; one line is written for each rule it asked.
        for (int asked = 0; asked < found.rulesAsked; ++asked) modSharedCode::LogLine(line);
      }
      if (found.value.empty()) continue;
      if (logging) modSharedCode::LogLine("    Attribute found: " + found.value);
      statement = 80;
      // Values such as "none" give no file name and so add no row.
      if (const std::optional<std::string> fileName = ExtractUrlFileName(found.value)) {
        if (logging) modSharedCode::LogLine("      file name: " + *fileName);
        AddElementRow(key, *fileName, groupCounter);
      }
    }

    statement = 90;
    // Closes the last stylesheet's page; the earlier ones were closed as the next was opened.
    pageWindow->Close(false);
    modSharedCode::LogLine("Theme loaded.");
    return OpenThemeOutcome::Opened;
  } catch (const std::exception& failure) {
    const auto* error = dynamic_cast<const win::VbError*>(&failure);
    const std::string number = std::to_string(error ? error->Number() : kInternalError);
    const std::string description = error ? error->Description() : failure.what();
    forms::MsgBox("Error occured while loading theme " + ThemeName + kCrLf + number + " - " + description,
                  forms::vbOKOnly | forms::vbCritical, kTitle);
    // The closing number tells the stage: 40 means adding the page failed, 80 that the file name
    // or its row did.
    modSharedCode::LogLine("Error occured while loading theme " + ThemeName + " " + number + " " + description + " " +
                           std::to_string(statement));
    // Rows added before the failure stay in the lists.
    return OpenThemeOutcome::FailedWhileReading;
  }
}
