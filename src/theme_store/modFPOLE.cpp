/*
 * Turns a FrontPage version text into places on this machine. The registry leads from the version
 * to the registered server and its program folder, and the themes folder lookup uses that result
 * as its test that FrontPage is installed. The part of the version before the first dot selects
 * the folder and Office names. Two globals are shared with the automation calls: the application
 * object, which the info text reads, and the server's identifier, which has to be set before such
 * a call can create its server.
 */
#include "theme_store/modFPOLE.h"

#include <algorithm>

#include "shared/RegKey.h"
#include "shared/path_utilities.h"
#include "win/files.h"
#include "win/registry.h"
#include "win/vb_error.h"

namespace modFPOLE {

com::ComPtr<fp::Application> g_FPApp;
std::string g_ExplorerProgId;

namespace {

// The text before the first "."; a version without one is its own major part.
std::string MajorPart(const std::string& version) { return version.substr(0, version.find('.')); }

// Gives nothing for a major part other than 4, 5 or 6, which makes GetThemesFolder report no
// shared folder for it.
std::string SharedThemesSubFolder(const std::string& major) {
  if (major == "4" || major == "5") return "Themes";
  if (major == "6") return "Themes11";
  return "";
}

// The Office version under which FrontPage keeps its settings; an unknown major part stands in
// for itself.
std::string OfficeRegistryVersion(const std::string& major) {
  if (major == "4") return "9.0";
  if (major == "5") return "10.0";
  if (major == "6") return "11.0";
  return major;
}

}  // namespace

std::string GetFrontPageInstallFolder(const std::string& version) {
  // The registered name ends in the major part and ".0", so a minor part is dropped: "6" and "6.2"
  // both become "6.", and the lookup below asks for "FrontPage.Explorer.6.0".
  const std::size_t point = version.find('.');
  const std::string normalised = point == std::string::npos ? version + "." : version.substr(0, point + 1);

  RegKey key;
  std::string classId;
  if (!key.QueryValue("FrontPage.Explorer." + normalised + "0\\CLSID", classId, win::HKEY_CLASSES_ROOT) ||
      classId.empty())
    return "";
  std::string program;
  if (!key.QueryValue("CLSID\\" + classId + "\\LocalServer32", program, win::HKEY_CLASSES_ROOT) || program.empty())
    return "";
  // Keeps the backslash, so "C:\FP\x.exe" gives "C:\FP\"; a text without one is returned whole.
  const std::size_t lastBackslash = program.rfind('\\');
  return lastBackslash == std::string::npos ? program : program.substr(0, lastBackslash + 1);
}

std::string GetThemesFolder(const std::string& version, bool allUsers) {
  // The themes folders do not lie under the program folder, but without it FrontPage counts as
  // not installed.
  if (GetFrontPageInstallFolder(version).empty()) return "";
  const std::string major = MajorPart(version);

  if (allUsers) {
    std::string commonFiles;
    if (!modSharedCode::ReadRegString(win::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion",
                                      "CommonFilesDir", commonFiles))
      return "";
    const std::string subFolder = SharedThemesSubFolder(major);
    if (subFolder.empty()) return "";
    return CombinePath(commonFiles, {"Microsoft Shared", subFolder});
  }

  std::string appData;
  if (!modSharedCode::ReadRegString(win::HKEY_CURRENT_USER, modSharedCode::kShellFoldersKey, "AppData", appData))
    return "";
  appData = CombinePath(appData, {"Microsoft"});
  std::string themesName;
  // The user's themes folder has no fixed name: it comes from the Office settings, so a missing or
  // empty value means no folder can be given. Whether the folder exists on disk is not tested
  // here.
  if (!modSharedCode::ReadRegString(
          win::HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\" + OfficeRegistryVersion(major) + "\\Common\\General",
          "Themes", themesName) ||
      themesName.empty())
    return "";
  return CombinePath(appData, {themesName});
}

std::string GetFrontPageThemeCache(const std::string& version) {
  std::string base;
  if (version.starts_with("6.")) {
    // FrontPage 2003 keeps its working copies below the Internet cache.
    RegKey key;
    if (key.OpenKey(win::HKEY_CURRENT_USER, modSharedCode::kShellFoldersKey)) {
      key.QueryValueEx_SZ("Cache", base);
      key.CloseKey();
    }
  } else {
    base = modSharedCode::GetTempFolder();
  }
  if (!base.ends_with('\\')) base += '\\';
  // Falls back to the base folder when the sub-folder is missing, so a result does not prove that
  // FrontPage has a cache there.
  if (win::FolderExists(base + "FrontPageTempDir\\mstheme")) return base + "FrontPageTempDir\\mstheme\\";
  return base;
}

void SetExplorerProgId(const std::string& version) { g_ExplorerProgId = "FrontPage.Explorer." + version; }

std::string GetFrontPageInfo() {
  const com::ComPtr<fp::LanguageSettings> languages = g_FPApp->LanguageSettings();
  std::string info = "FP ver: " + g_FPApp->Version() + " Lang(exe,UI,UIPrev,Inst): ";
  info += std::to_string(languages->LanguageID(fp::msoLanguageIDExeMode)) + ",";
  info += std::to_string(languages->LanguageID(fp::msoLanguageIDUI)) + ",";
  info += std::to_string(languages->LanguageID(fp::msoLanguageIDUIPrevious)) + ",";
  info += std::to_string(languages->LanguageID(fp::msoLanguageIDInstall));
  return info;
}

std::string CombinePath(std::string base, const std::vector<std::string>& parts) {
  std::string path = std::move(base);
  std::replace(path.begin(), path.end(), '/', '\\');
  for (std::string part : parts) {
    std::replace(part.begin(), part.end(), '/', '\\');
    // Drops one leading backslash, since the next line supplies the separator: "C:\a" with "/b"
    // gives "C:\a\b", not a doubled one.
    if (part.starts_with('\\')) part.erase(0, 1);
    if (!path.ends_with('\\')) path += '\\';
    path += part;
  }
  // Fold each "\.." into the folder before it; one at the very start has no parent to fold into.
  for (std::size_t p = path.find("\\.."); p != std::string::npos; p = path.find("\\..")) {
    // For "C:\a\b\..\c", p is 6 and q is 4, which leaves "C:\a" + "\c". A match at 0 is handled
    // apart because p - 1 would wrap around. Each pass shortens the path, so the loop ends.
    const std::size_t q = p == 0 ? std::string::npos : path.rfind('\\', p - 1);
    if (q != std::string::npos)
      path = path.substr(0, q) + path.substr(p + 3);
    else if (path.size() - (p + 3) == 1)
      path.erase(p + 1, 2);
    else
      path.erase(p, 3);
  }
  return path;
}

void StripAtNull(std::string& text, bool trimFirst) {
  if (trimFirst) {
    const std::size_t first = text.find_first_not_of(' ');
    // Runs before the cut at the NUL, so blanks directly before a NUL stay: " ab " followed by
    // NULs ends as "ab ". A text of blanks only becomes empty.
    text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
}

}  // namespace modFPOLE
