/*
 * Reads the About box's two addresses from the machine-wide registry and returns one only when it
 * is a single line starting with a scheme its reader lists; otherwise the result is empty, which
 * keeps the link hidden.
 */
#include "help/installation_links.h"

#include <algorithm>
#include <string_view>

#include "shared/path_utilities.h"
#include "win/ansi_text.h"

namespace {

std::string ReadLink(const char* valueName, std::initializer_list<std::string_view> schemes) {
  std::string address;
  if (!modSharedCode::ReadRegString(win::HKEY_LOCAL_MACHINE, kInstallationKey, valueName, address)) return {};
  const bool allowed = std::any_of(schemes.begin(), schemes.end(), [&](std::string_view scheme) {
    return address.size() > scheme.size() && win::StartsWithIgnoreCase(address, scheme);
  });
  const bool oneLine = address.find_first_of("\r\n") == std::string::npos;
  return allowed && oneLine ? address : std::string();
}

}  // namespace

std::string ReadWebSiteLink() { return ReadLink("WebSite", {"http://", "https://"}); }

std::string ReadMailLink() { return ReadLink("EMail", {"mailto:"}); }
