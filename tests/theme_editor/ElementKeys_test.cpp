/*
 * Checks the fixed table of theme element keys and the two functions that read a key's text.
 * FillElementKeys lays the keys out by index range, first the active group, then normal, then
 * global. ElementProperty and ElementStyleSheet work from the key string alone, so they can be
 * tested on made-up and empty keys too. Tests that need the table fill their own, and no state
 * passes between them.
 */
#include "theme_editor/ElementKeys.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ElementKeys, CatalogueFillsThirtyEightOfFortyOneSlotsInReadingOrder) {
  ElementKeyTable keys;
  // Old text in each slot proves that the filler also blanks the slots past the last key.
  keys.fill("stale");
  FillElementKeys(keys);
  std::set<std::string> distinct;
  for (int i = 0; i < kElementKeySlots; ++i) {
    const std::string& key = keys[static_cast<std::size_t>(i)];
    if (i >= kElementKeyCount) {
      EXPECT_EQ(key, "") << i;
      continue;
    }
    distinct.insert(key);
    // Each prefix is seven characters with its slash. Index 22 is the last active key, 23 the
    // first normal one and 36 the first global one.
    const std::string group = i < kFirstNormalElement ? "active/" : i < kFirstGlobalElement ? "normal/" : "global/";
    EXPECT_EQ(key.substr(0, 7), group) << i;
  }
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kElementKeyCount));
  EXPECT_EQ(keys[0], "active/nav-banner-image");
  EXPECT_EQ(keys[22], "active/navbutton-up-pushed");
  EXPECT_EQ(keys[23], "normal/nav-banner-image");
  EXPECT_EQ(keys[25], "normal/navbutton-vert-pushed");
  EXPECT_EQ(keys[35], "normal/navbutton-up-normal");
  EXPECT_EQ(keys[36], "global/top-bar-button");
  EXPECT_EQ(keys[37], "global/background-image");
}

TEST(ElementKeys, NormalGraphicsHaveNoHoveredStatesAndNoPushedQuickLinks) {
  ElementKeyTable keys;
  FillElementKeys(keys);
  for (int i = kFirstNormalElement; i < kFirstGlobalElement; ++i) {
    const std::string& key = keys[static_cast<std::size_t>(i)];
    EXPECT_EQ(key.find("hovered"), std::string::npos) << key;
    if (key.find("prev") != std::string::npos || key.find("home") != std::string::npos ||
        key.find("next") != std::string::npos || key.find("-up-") != std::string::npos) {
      EXPECT_EQ(key.find("pushed"), std::string::npos) << key;
    }
  }
}

TEST(ElementKeys, PropertyIsTheKeyFromItsEighthCharacter) {
  EXPECT_EQ(ElementProperty("active/navbutton-vert-normal"), "navbutton-vert-normal");
  EXPECT_EQ(ElementProperty("global/background-image"), "background-image");
  EXPECT_EQ(ElementProperty("global/"), "");
  EXPECT_EQ(ElementProperty(""), "");
}

TEST(ElementKeys, EachGroupIsReadFromItsOwnStylesheet) {
  ElementKeyTable keys;
  FillElementKeys(keys);
  for (int i = 0; i < kElementKeyCount; ++i) {
    const char* expected = i < kFirstNormalElement   ? "graph1.css"
                           : i < kFirstGlobalElement ? "graph0.css"
                                                     : "theme.css";
    EXPECT_EQ(ElementStyleSheet(keys[static_cast<std::size_t>(i)]), expected) << i;
  }
  EXPECT_EQ(ElementStyleSheet(""), "");
  EXPECT_EQ(ElementStyleSheet("other/background-image"), "");
  // A group name without its slash selects no stylesheet.
  EXPECT_EQ(ElementStyleSheet("active"), "");
}

}  // namespace
