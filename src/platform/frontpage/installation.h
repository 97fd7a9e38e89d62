#pragma once
// Which FrontPage the stand-in plays, and where that FrontPage keeps its themes: what the real
// program knows from its own installation, read here from the registry that setup wrote
// (CommonFilesDir, the user's Shell Folders AppData and Cache, the Office Themes value).

#include <optional>
#include <string>
#include <string_view>

namespace fp {

enum class Generation { FrontPage2000, FrontPage2002, FrontPage2003 };

// The version text the Application reports: "4.0.2.2717", "5.0.2.2623" or "6.0.2.5516".
std::string VersionText(Generation generation);
// "2000", "2002" or "2003"; nothing for any other text.
std::optional<Generation> ParseGeneration(std::string_view year);

// Windows paths; a folder that the registry does not name is empty.
struct Installation {
  Generation generation = Generation::FrontPage2003;
  std::string version;
  // Without a trailing "\".
  std::string sharedThemesFolder;
  std::string userThemesFolder;
  // The working copies of the themes the open pages use, ending with "\".
  std::string themeCacheFolder;
};

Installation ReadInstallation(Generation generation);

// What FrontPage's own setup registers: the FrontPage.Explorer class with the program file as
// its local server, and the name of the user's themes folder. Values already registered are
// kept. Raises error 75 when the registry cannot be written.
void RegisterInstallation(Generation generation, const std::string& programFile, const std::string& userThemesName);

}  // namespace fp
