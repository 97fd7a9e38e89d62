/*
 * Works out a generation's version text and theme folders from the registry and the environment,
 * and writes the registry values that name them. On the reading side a failed lookup becomes an
 * empty string, which Under passes on, so a missing value ends as an empty folder and not as an
 * error. On the writing side a failure is thrown. Both sides build the Office key from
 * OfficeVersion, so the "Themes" value is read from the key it was written to.
 */
#include "frontpage/installation.h"

#include <vector>

#include "win/environment.h"
#include "win/registry.h"
#include "win/vb_error.h"

namespace fp {
namespace {

constexpr const char* kExplorerClassId = "{5F2D7C61-2B8E-4C9A-9E3D-6A1F0B7C4D21}";
constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// A REG_SZ value, or empty.
std::string ReadString(win::HKEY root, const std::string& path, const char* name) {
  win::HKEY key = 0;
  if (win::RegOpenKeyA(root, path.c_str(), &key) != win::ERROR_SUCCESS) return "";
  std::vector<win::BYTE> data(4096);
  win::DWORD type = 0;
  // Passed in as the room in the buffer and used afterwards as the number of bytes the value
  // takes. The query is made once, with no second try in a larger buffer.
  win::DWORD size = static_cast<win::DWORD>(data.size());
  const win::LONG status = win::RegQueryValueExA(key, name, nullptr, &type, data.data(), &size);
  win::RegCloseKey(key);
  if (status != win::ERROR_SUCCESS || type != win::REG_SZ) return "";
  std::string value(reinterpret_cast<const char*>(data.data()), size);
  // The stored size counts the terminating zero: "abc" is written as 4 bytes and comes back as 4
  // characters, cut here to 3.
  if (const std::size_t nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
  return value;
}

// A value already there is kept: installing again must not undo what the user changed.
void WriteStringIfMissing(win::HKEY root, const std::string& path, const char* name, const std::string& value) {
  win::HKEY key = 0;
  win::LONG status = win::RegCreateKeyA(root, path.c_str(), &key);
  if (status == win::ERROR_SUCCESS) {
    win::DWORD type = 0;
    win::DWORD size = 0;
    // Without a data buffer the query only tells whether the value exists, so one of another type
    // or with empty text is kept too. The status then comes from the write, or stays a success
    // when nothing had to be written.
    if (win::RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != win::ERROR_SUCCESS)
      status = win::RegSetValueExA(key, name, 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>(value.c_str()),
                                   static_cast<win::DWORD>(value.size() + 1));
    // Closed before the status is tested, so the throw below does not leave the key open.
    win::RegCloseKey(key);
  }
  if (status != win::ERROR_SUCCESS)
    throw win::VbError(win::vbErrPathFileAccess, "Cannot write the registry key " + path);
}

const char* OfficeVersion(Generation generation) {
  switch (generation) {
    case Generation::FrontPage2000:
      return "9.0";
    case Generation::FrontPage2002:
      return "10.0";
    case Generation::FrontPage2003:
      break;
  }
  return "11.0";
}

// At least one character stays, so a lone "\" is kept. "C:\" becomes "C:", and Under then joins it
// to "Temp" as "C:\Temp" with a single separator.
std::string WithoutTrailingBackslash(std::string path) {
  while (path.size() > 1 && path.back() == '\\') path.pop_back();
  return path;
}

std::string Under(const std::string& base, const std::string& tail) {
  return base.empty() ? std::string() : WithoutTrailingBackslash(base) + "\\" + tail;
}

// FrontPage 2003 keeps its working copies below the Internet cache, the older ones below the
// temporary folder.
std::string CacheBase(Generation generation) {
  // This can be empty, when the registry has no Cache value. The older generations get a folder in
  // every case: TMP, else TEMP, else the fixed path.
  if (generation == Generation::FrontPage2003) return ReadString(win::HKEY_CURRENT_USER, kShellFolders, "Cache");
  for (const char* variable : {"TMP", "TEMP"})
    if (std::string value = win::GetEnvironmentVariable(variable); !value.empty()) return value;
  return "C:\\Windows\\Temp";
}

}  // namespace

std::string VersionText(Generation generation) {
  switch (generation) {
    case Generation::FrontPage2000:
      return "4.0.2.2717";
    case Generation::FrontPage2002:
      return "5.0.2.2623";
    case Generation::FrontPage2003:
      break;
  }
  return "6.0.2.5516";
}

std::optional<Generation> ParseGeneration(std::string_view year) {
  if (year == "2000") return Generation::FrontPage2000;
  if (year == "2002") return Generation::FrontPage2002;
  if (year == "2003") return Generation::FrontPage2003;
  return std::nullopt;
}

Installation ReadInstallation(Generation generation) {
  Installation installation;
  installation.generation = generation;
  installation.version = VersionText(generation);

  const bool is2003 = generation == Generation::FrontPage2003;
  const std::string commonFiles =
      ReadString(win::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "CommonFilesDir");
  installation.sharedThemesFolder =
      Under(commonFiles, is2003 ? "Microsoft Shared\\Themes11" : "Microsoft Shared\\Themes");

  const std::string themesName = ReadString(
      win::HKEY_CURRENT_USER,
      std::string("Software\\Microsoft\\Office\\") + OfficeVersion(generation) + "\\Common\\General", "Themes");
  const std::string appData = ReadString(win::HKEY_CURRENT_USER, kShellFolders, "AppData");
  // Without a name the folder stays empty; joining anyway would give the bare "Microsoft\" folder
  // below AppData.
  if (!themesName.empty()) installation.userThemesFolder = Under(appData, "Microsoft\\" + themesName);

  const std::string cacheBase = CacheBase(generation);
  // Under strips backslashes from the base only, so the one that ends the tail survives:
  // "C:\Temp\" gives "C:\Temp\FrontPageTempDir\mstheme\".
  if (!cacheBase.empty()) installation.themeCacheFolder = Under(cacheBase, "FrontPageTempDir\\mstheme\\");
  return installation;
}

void RegisterInstallation(Generation generation, const std::string& programFile, const std::string& userThemesName) {
  // The text before the first dot forms the class name: "6.0.2.5516" gives
  // "FrontPage.Explorer.6.0". A failed write throws and leaves the earlier values in place; a
  // later call keeps those and adds the rest.
  const std::string version = VersionText(generation);
  WriteStringIfMissing(win::HKEY_CLASSES_ROOT,
                       "FrontPage.Explorer." + version.substr(0, version.find('.')) + ".0\\CLSID", "",
                       kExplorerClassId);
  WriteStringIfMissing(win::HKEY_CLASSES_ROOT, std::string("CLSID\\") + kExplorerClassId + "\\LocalServer32", "",
                       programFile);
  WriteStringIfMissing(win::HKEY_CURRENT_USER,
                       std::string("Software\\Microsoft\\Office\\") + OfficeVersion(generation) + "\\Common\\General",
                       "Themes", userThemesName);
}

}  // namespace fp
