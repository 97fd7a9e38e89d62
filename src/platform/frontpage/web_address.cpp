/*
 * Translates between the three ways a web's contents are named: Windows folders, file URLs and
 * "/"-separated paths relative to the web's root. Going from a folder to a URL only rewrites text;
 * going back strips the web's address and folds the rest, which is where an address outside the
 * web is turned away. Link resolution folds its segments by a looser rule of its own. Nothing here
 * touches the disk or decodes escapes, so a result may name something that does not exist.
 */
#include "frontpage/web_address.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "win/ansi_text.h"

namespace fp::detail {
namespace {

// Only letters, digits, "+", "-" and "." may stand before the colon, so "images/a:b.gif" has no
// scheme although it holds a colon.
bool HasScheme(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;  // "C:" is a drive, not a scheme
  return std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

// Folds "." and ".." in a "/"-separated path; false when ".." climbs above its start.
bool FoldSegments(std::string_view path, std::vector<std::string>& segments) {
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      // Fails at the first ".." with nothing left to take back: "a/../../b" empties the list at
      // the first ".." and is refused at the second. The caller must then ignore what `segments`
      // holds.
      if (segments.empty()) return false;
      segments.pop_back();
    } else if (!part.empty() && part != ".") {
      segments.emplace_back(part);
    }
    start = end + 1;
  }
  return true;
}

std::string Join(const std::vector<std::string>& segments) {
  std::string joined;
  for (const std::string& segment : segments) joined += (joined.empty() ? "" : "/") + segment;
  return joined;
}

}  // namespace

std::string WebAddressOfFolder(std::string_view windowsFolder) {
  std::string path(windowsFolder);
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  std::replace(path.begin(), path.end(), '\\', '/');
  return "file:///" + path;
}

std::optional<std::string> PathInWeb(std::string_view webAddress, std::string_view address) {
  std::string_view rest = address;
  if (address.size() >= webAddress.size() && win::EqualsIgnoreCase(address.substr(0, webAddress.size()), webAddress)) {
    rest = address.substr(webAddress.size());
    if (!rest.empty() && rest.front() != '/') return std::nullopt;  // another folder beginning with the same name
  } else if (HasScheme(address) || address.starts_with("//")) {
    return std::nullopt;
  }
  std::vector<std::string> segments;
  if (!FoldSegments(rest, segments)) return std::nullopt;
  return Join(segments);
}

std::string ResolveAddress(std::string_view base, std::string_view address) {
  if (HasScheme(address)) return std::string(address);
  // The base's root: scheme and authority ("file://", "http://host"), then its path.
  std::size_t pathStart = 0;
  if (HasScheme(base)) {
    pathStart = base.find(':') + 1;
    if (base.substr(pathStart, 2) == "//") pathStart = std::min(base.find('/', pathStart + 2), base.size());
  }
  const std::string_view root = base.substr(0, pathStart);
  std::string_view basePath = base.substr(pathStart);
  // The query and fragment must go before the last "/" is looked for, since they may hold slashes
  // too.
  basePath = basePath.substr(0, std::min(basePath.find_first_of("?#"), basePath.size()));

  std::string combined;
  if (address.starts_with('/')) {
    combined = std::string(address);
  } else {
    const std::size_t slash = basePath.rfind('/');
    combined = std::string(slash == std::string_view::npos ? std::string_view() : basePath.substr(0, slash + 1));
    combined += address;
  }
  std::vector<std::string> segments;
  // ".." above the root stays at the root, as browsers do.
  std::size_t start = 0;
  while (start <= combined.size()) {
    const std::size_t end = std::min(combined.find('/', start), combined.size());
    const std::string part = combined.substr(start, end - start);
    if (part == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (part != "." && (!part.empty() || end == combined.size())) {
      // An empty last part is kept, so an address ending in "/" still ends in one after joining.
      segments.push_back(part);
    }
    start = end + 1;
  }
  const bool rooted = !root.empty() || combined.starts_with('/');
  return std::string(root) + (rooted ? "/" : "") + Join(segments);
}

}  // namespace fp::detail
