#include <exception>
#include <string_view>
#include <vector>

#include "com/create_object.h"
#include "com/dispatch.h"
#include "theme_store/modFPOLE.h"

namespace modFPOLE {
namespace {

// One server object for one call; FrontPage's failures never reach the caller.
com::Variant CallExplorer(std::string_view method, std::vector<com::Variant> arguments) {
  try {
    const com::ComPtr<com::IUnknown> server = com::CreateObject(g_ExplorerProgId);
    return com::CallByName(server, method, com::vbMethod, arguments);
  } catch (const std::exception&) {
    return {};
  }
}

// The result as a number; 0 when the call failed or gave nothing numeric.
std::int32_t NumberOf(const com::Variant& result) {
  try {
    return result.ToLong();
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void vtiBringToTop() { CallExplorer("vtiBringToTop", {}); }

bool vtiIsFolderInWeb(const std::string& folder) { return NumberOf(CallExplorer("vtiIsFolderInWeb", {folder})) != 0; }

void vtiCreateFolder(const std::string& folder) { CallExplorer("vtiCreateFolder", {folder}); }

std::int32_t vtiMakeThemeFresh(const std::string& webAddress, const std::string& themeName) {
  return NumberOf(CallExplorer("vtiMakeThemeFresh", {webAddress, themeName, true, true}));
}

std::int32_t vtiGetDocToFile(const std::string& address, const std::string& localFile) {
  return NumberOf(CallExplorer("vtiGetDocToFile", {address, localFile}));
}

}  // namespace modFPOLE
