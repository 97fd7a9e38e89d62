#include "theme_editor/ElementKeys.h"

namespace {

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

}  // namespace

void FillElementKeys(ElementKeyTable& keys) {
  keys.fill("");
  for (int i = 0; i < kElementKeyCount; ++i) keys[static_cast<std::size_t>(i)] = kCatalogue[i];
}

std::string ElementProperty(const std::string& key) {
  return key.size() > kGroupLength ? key.substr(kGroupLength) : std::string();
}
