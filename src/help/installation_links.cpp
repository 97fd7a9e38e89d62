#include "help/installation_links.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "shared/path_utilities.h"

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

std::string ReadLink(const char* valueName, std::initializer_list<std::string_view> schemes) {
  std::string address;
  if (!modSharedCode::ReadRegString(win::HKEY_LOCAL_MACHINE, kInstallationKey, valueName, address)) return {};
  const bool allowed = std::any_of(schemes.begin(), schemes.end(),
                                   [&](std::string_view scheme) { return StartsWithIgnoringCase(address, scheme); });
  const bool oneLine = address.find_first_of("\r\n") == std::string::npos;
  return allowed && oneLine ? address : std::string();
}

}  // namespace

std::string ReadWebSiteLink() { return ReadLink("WebSite", {"http://", "https://"}); }

std::string ReadMailLink() { return ReadLink("EMail", {"mailto:"}); }
