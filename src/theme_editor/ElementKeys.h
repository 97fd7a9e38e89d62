#pragma once
// The catalogue of theme elements: the keys "group/property" of the images the theme editor
// recolours, in the order a theme is read, listed and processed. The group says the
// stylesheet ("active" graph1.css, "normal" graph0.css, "global" theme.css), the property is
// the stylesheet property that names the element's image.

#include <array>
#include <string>

// Rows of the tables indexed by element; the catalogue fills the first kElementKeyCount.
inline constexpr int kElementKeySlots = 41;
inline constexpr int kElementKeyCount = 38;

// Where each stylesheet's elements begin, and the one element read under "body".
inline constexpr int kFirstActiveElement = 0;
inline constexpr int kFirstNormalElement = 23;
inline constexpr int kFirstGlobalElement = 36;
inline constexpr int kBackgroundElement = 37;

using ElementKeyTable = std::array<std::string, kElementKeySlots>;

// Fills the catalogue's keys into positions 0 to 37 and empties the rest.
void FillElementKeys(ElementKeyTable& keys);

// The stylesheet property of a key: the key from its eighth character on.
std::string ElementProperty(const std::string& key);

// The stylesheet a key's element is read from, by its group; "" for a key of no group.
std::string ElementStyleSheet(const std::string& key);
