#pragma once
// FrontPage.Explorer, FrontPage's OLE automation server, answering for the running FrontPage:
//   vtiBringToTop()                              the main window comes to the front
//   vtiIsFolderInWeb(folder) -> Boolean          the active web has that folder
//   vtiCreateFolder(folder) -> Boolean           creates it, with missing parents
//   vtiMakeThemeFresh(webAddress, theme, b1, b2) -> Long
//                                                installs the theme of the web's "_themes"
//                                                folder in the user's themes folder; 1 done
//   vtiGetDocToFile(address, localFile) -> Long  copies a document of an open web; 1 done
// Folders are "/"-separated paths inside the web. Failures answer 0 or False, not errors.

#include <memory>

#include "com/com_ptr.h"
#include "com/dispatch.h"
#include "frontpage/app_state.h"

namespace fp::detail {

// The class factory that the running FrontPage registers as a live class object.
com::ComPtr<com::IClassFactory> MakeExplorerClassFactory(std::shared_ptr<AppState> state);

}  // namespace fp::detail
