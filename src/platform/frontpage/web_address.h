#pragma once
// Addresses of a disk-based web: the web at C:\My Webs\Sample is "file:///C:/My Webs/Sample",
// and its files' addresses continue with "/"-separated paths.

#include <optional>
#include <string>
#include <string_view>

namespace fp::detail {

std::string WebAddressOfFolder(std::string_view windowsFolder);

// The "/"-separated path inside the web for an address: absolute (beginning with the web's
// address, in any letter case) or relative to the web's root. Nothing for an address outside
// the web, or one climbing out of it with "..".
std::optional<std::string> PathInWeb(std::string_view webAddress, std::string_view address);

// `address` resolved against `base` as a browser resolves a link: an address with a scheme
// stays, "/..." starts at the base's root, anything else at the base's folder; "." and ".."
// segments are folded.
std::string ResolveAddress(std::string_view base, std::string_view address);

}  // namespace fp::detail
