/*
 * Holds the ordered catalogue of element keys and takes a key apart: the group prefix selects the
 * stylesheet, the remainder is the property name. FillElementKeys copies the catalogue into the
 * caller's table, whose positions then serve as element numbers.
 */
#include "theme_editor/ElementKeys.h"

#include <string_view>

namespace {

// The header's index constants depend on this order: 0 to 22 are "active", 23 to 35 "normal", 36
// and 37 "global". Adding or moving an entry means changing them too. With fewer entries than
// kElementKeyCount the last pointers would be null, and FillElementKeys would assign them to
// strings.
constexpr const char* kCatalogue[kElementKeyCount] = {
    "active/nav-banner-image",       "active/navbutton-vert-normal",  "active/navbutton-vert-hovered",
    "active/navbutton-vert-pushed",  "active/navbutton-horiz-normal", "active/navbutton-horiz-hovered",
    "active/navbutton-horiz-pushed", "active/list-image-1",           "active/list-image-2",
    "active/list-image-3",           "active/separator-image",        "active/navbutton-prev-normal",
    "active/navbutton-prev-hovered", "active/navbutton-prev-pushed",  "active/navbutton-home-normal",
    "active/navbutton-home-hovered", "active/navbutton-home-pushed",  "active/navbutton-next-normal",
    "active/navbutton-next-hovered", "active/navbutton-next-pushed",  "active/navbutton-up-normal",
    "active/navbutton-up-hovered",   "active/navbutton-up-pushed",    "normal/nav-banner-image",
    "normal/navbutton-vert-normal",  "normal/navbutton-vert-pushed",  "normal/navbutton-horiz-normal",
    "normal/navbutton-horiz-pushed", "normal/list-image-1",           "normal/list-image-2",
    "normal/list-image-3",           "normal/separator-image",        "normal/navbutton-prev-normal",
    "normal/navbutton-home-normal",  "normal/navbutton-next-normal",  "normal/navbutton-up-normal",
    "global/top-bar-button",         "global/background-image",
};

// Every key begins with a six-letter group and "/".
constexpr std::size_t kGroupLength = 7;

struct GroupStyleSheet {
  std::string_view group;
  const char* styleSheet;
};
constexpr GroupStyleSheet kStyleSheets[] = {
    {"active/", "graph1.css"},
    {"normal/", "graph0.css"},
    {"global/", "theme.css"},
};

}  // namespace

void FillElementKeys(ElementKeyTable& keys) {
  keys.fill("");
  for (int i = 0; i < kElementKeyCount; ++i) keys[static_cast<std::size_t>(i)] = kCatalogue[i];
}

std::string ElementProperty(const std::string& key) {
  // Cuts by length alone, without checking the group: "active/list-image-1" gives "list-image-1",
  // and a key of seven characters or fewer gives "".
  return key.size() > kGroupLength ? key.substr(kGroupLength) : std::string();
}

std::string ElementStyleSheet(const std::string& key) {
  // The slash is part of the prefix, and case counts.
  for (const GroupStyleSheet& entry : kStyleSheets)
    if (key.starts_with(entry.group)) return entry.styleSheet;
  return std::string();
}
