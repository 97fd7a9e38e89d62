#pragma once
// Finding the running FrontPage: its program folder, its themes folders, its cache of the themes
// that open pages use, and the identifier of its OLE automation server. Everything here reads the
// registry and the file system only; an empty result means "not found" and the caller decides
// what to tell the user.

#include <cstdint>
#include <string>
#include <vector>

#include "com/com_ptr.h"
#include "frontpage/application.h"

namespace modFPOLE {

// FrontPage's application object, set by the add-in objects when FrontPage connects them.
extern com::ComPtr<fp::Application> g_FPApp;
// "FrontPage.Explorer." + the version text; every automation call creates its server from it.
extern std::string g_ExplorerProgId;

// FrontPage's program folder, ending with "\", or empty when FrontPage.Explorer is not registered.
std::string GetFrontPageInstallFolder(const std::string& version);
// The shared (`allUsers`) or the user's themes folder, without a trailing "\", or empty.
std::string GetThemesFolder(const std::string& version, bool allUsers);
// The folder of FrontPage's working copies of open themes, ending with "\".
std::string GetFrontPageThemeCache(const std::string& version);
void SetExplorerProgId(const std::string& version);
// "FP ver: <Version> Lang(exe,UI,UIPrev,Inst): a,b,c,d" for the log; needs g_FPApp.
std::string GetFrontPageInfo();

// FrontPage.Explorer, created from g_ExplorerProgId for each call and released after it, every
// argument passed by reference. Any failure quietly gives false or 0.
void vtiBringToTop();
// True when the open web holds the folder ("_themes/name").
bool vtiIsFolderInWeb(const std::string& folder);
// Creates the folder in the open web; whether it did is not reported.
void vtiCreateFolder(const std::string& folder);
// Takes the theme just put into the web's "_themes" folder into FrontPage's themes folder;
// non-zero when FrontPage downloaded it.
std::int32_t vtiMakeThemeFresh(const std::string& webAddress, const std::string& themeName);
// Copies a document of the open web to a local file; non-zero when it was copied.
std::int32_t vtiGetDocToFile(const std::string& address, const std::string& localFile);

// Joins sub-folder names to a base with "\", turning "/" into "\" and folding "\.." into its parent.
std::string CombinePath(std::string base, const std::vector<std::string>& parts);
// Trims blanks when asked, then cuts the text before its first NUL, as the buffers of Windows
// calls need.
void StripAtNull(std::string& text, bool trimFirst);

}  // namespace modFPOLE
