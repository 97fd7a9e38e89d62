/*
 * Pins down how a registry tree names, orders, updates and removes its keys and values. Each test
 * builds its own RegistryNode as the root, so nothing passes from one test to the next. Lookups
 * ignore case, but listings show the spelling first used. Subkeys list in sorted order, while
 * values list in the order they were first set.
 */
#include "win/registry_tree.h"

#include <gtest/gtest.h>

#include "win/ansi_text.h"

namespace {
using win::RegistryNode;

TEST(RegistryTree, NamesMatchWithoutCaseAndKeepTheCaseTheyWereCreatedWith) {
  RegistryNode root;
  RegistryNode& key = root.AddSubKey("Software");
  // Comparing addresses shows that the second call hands back the existing node, not a new one
  // that merely looks the same.
  EXPECT_EQ(&root.AddSubKey("SOFTWARE"), &key);
  ASSERT_NE(root.FindSubKey("software"), nullptr);
  EXPECT_EQ(root.FindSubKey("software")->Name(), "Software");

  // The explicit length of 2 keeps the closing NUL in the data; without it the string would end at
  // "a".
  EXPECT_TRUE(key.SetValue("Path", win::REG_SZ, std::string("a\0", 2)));
  EXPECT_FALSE(key.SetValue("PATH", win::REG_SZ, std::string("a\0", 2)));  // the same data is no change
  ASSERT_NE(key.FindValue("path"), nullptr);
  EXPECT_EQ(key.FindValue("path")->name, "Path");
}

TEST(RegistryTree, SubKeysComeInWindowsOrderAndValuesInTheOrderSet) {
  RegistryNode root;
  for (const char* name : {"b", "_x", "A", "c"}) root.AddSubKey(name);
  std::vector<std::string> names;
  for (const auto& key : root.SubKeys()) names.push_back(key->Name());
  // Windows sorts upper-cased names, so "_" (0x5F) follows the letters.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "c", "_x"}));

  // Keys added or removed after a listing take their places in the next one.
  root.AddSubKey("B2");
  // Compared in upper case, the names run A < A1 < B < B2 < _X, and removing "C" drops the key
  // created as "c".
  root.AddSubKey("a1");
  EXPECT_TRUE(root.RemoveSubKey("C"));
  names.clear();
  for (const auto& key : root.SubKeys()) names.push_back(key->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "a1", "b", "B2", "_x"}));
  EXPECT_EQ(root.FindSubKey("b2")->Name(), "B2");

  root.SetValue("z", win::REG_DWORD, "1234");
  root.SetValue("a", win::REG_DWORD, "1234");
  root.SetValue("Z", win::REG_BINARY, "x");  // an update keeps its place
  ASSERT_EQ(root.Values().size(), 2u);
  EXPECT_EQ(root.Values()[0].name, "z");
  EXPECT_EQ(root.Values()[0].type, win::REG_BINARY);
  EXPECT_EQ(root.Values()[1].name, "a");
}

TEST(RegistryTree, RemovalsReportWhetherSomethingWasThere) {
  RegistryNode root;
  root.AddSubKey("Key");
  root.SetValue("", win::REG_SZ, std::string("\0", 1));
  EXPECT_TRUE(root.RemoveSubKey("KEY"));
  EXPECT_FALSE(root.RemoveSubKey("Key"));
  EXPECT_TRUE(root.RemoveValue(""));
  EXPECT_FALSE(root.RemoveValue(""));
  EXPECT_TRUE(root.SubKeys().empty());
  EXPECT_TRUE(root.Values().empty());
}

TEST(RegistryTree, ValuesAreFoundByNameAfterRemovalsReorderThem) {
  RegistryNode key;
  for (const char* name : {"a", "B", "c", "D"}) key.SetValue(name, win::REG_SZ, name);
  EXPECT_TRUE(key.RemoveValue("b"));
  // After "B" goes, the list is a, c, D; this appends b, and removing "A" leaves c, D, b.
  EXPECT_TRUE(key.SetValue("b", win::REG_DWORD, "new"));  // set again: now the last
  EXPECT_TRUE(key.RemoveValue("A"));
  std::vector<std::string> names;
  for (const win::RegistryValue& value : key.Values()) names.push_back(value.name);
  EXPECT_EQ(names, (std::vector<std::string>{"c", "D", "b"}));
  // The removals have moved "c" from index 2 to 0, so a lookup that relied on old positions would
  // fail here.
  for (const char* name : {"C", "d", "B"}) {
    ASSERT_NE(key.FindValue(name), nullptr) << name;
    EXPECT_TRUE(win::EqualsIgnoreCase(key.FindValue(name)->name, name));
  }
  EXPECT_EQ(key.FindValue("b")->data, "new");
  EXPECT_EQ(key.FindValue("a"), nullptr);
}

}  // namespace
