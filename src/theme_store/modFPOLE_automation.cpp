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

}  // namespace

void vtiBringToTop() { CallExplorer("vtiBringToTop", {}); }

std::int32_t vtiGetDocToFile(const std::string& address, const std::string& localFile) {
  try {
    return CallExplorer("vtiGetDocToFile", {address, localFile}).ToLong();
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace modFPOLE
