#pragma once
// The stand-in's COM objects: views onto the state of a web, made afresh on every call that
// hands one out, as FrontPage's collections hand out new wrappers.

#include <memory>
#include <string>

#include "com/com_ptr.h"
#include "com/object.h"
#include "frontpage/web.h"
#include "frontpage/web_folder.h"
#include "frontpage/web_state.h"
#include "frontpage/web_window.h"

namespace fp::detail {

com::ComPtr<Web> MakeWebObject(std::shared_ptr<WebState> web);
com::ComPtr<WebWindow> MakeWebWindowObject(std::shared_ptr<WebState> web);
// `path` is "/"-separated inside the web; "" is the root folder.
com::ComPtr<WebFolder> MakeFolderObject(std::shared_ptr<WebState> web, std::string path);
com::ComPtr<WebFile> MakeFileObject(std::shared_ptr<WebState> web, std::string path);
com::ComPtr<PageWindow> MakePageWindowObject(std::shared_ptr<WebState> web, std::shared_ptr<OpenPage> page);

// ThemeProperties of a page text: fpThemeName or fpThemeDefaultSettings; error 5 for other keys.
com::Variant PageThemeProperty(std::string_view pageText, int key);
com::Variant ThemeProperty(const PageTheme& theme, int key);

}  // namespace fp::detail
