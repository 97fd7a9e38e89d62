/*
 * Checks that settings written for an application, section and name are read back, replaced and
 * removed independently, and that reading falls back to the caller's default. Each test holds its
 * own ScopedPrefix, so it starts with an empty store. Some tests go round the settings functions,
 * preparing the registry directly or looking into the user.reg file behind it.
 */
#include "shared/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "registry_values.h"
#include "scoped_prefix.h"
#include "win/vb_error.h"

namespace {
namespace fs = std::filesystem;
using namespace modSharedCode;

constexpr const char* kTheme = "Theme Tinctoria";
constexpr const char* kImage = "Image Tinctoria";

TEST(Settings, MissingSettingsGiveTheCallersDefault) {
  test_support::ScopedPrefix prefix;
  EXPECT_EQ(ReadSetting(kTheme, "Window", "Logging", "0"), "0");
  // The value exists but is a number, so the reader must return the default and not a converted
  // 9000.
  test_support::SetRegistryDword(win::HKEY_CURRENT_USER, "Software\\Kestrum Software\\Theme Tinctoria\\Window", "Width",
                                 9000);
  EXPECT_EQ(ReadSetting(kTheme, "Window", "Width", "7200"), "7200") << "only strings are settings";
  EXPECT_EQ(ReadSetting(kTheme, "Window", "Splash", "1"), "1");
  EXPECT_EQ(ReadSetting(kTheme, "Window", "NoTTAddinError", ""), "");
}

TEST(Settings, WrittenValuesAreReadBackPerApplicationAndSection) {
  test_support::ScopedPrefix prefix;
  WriteSetting(kTheme, "Window", "Logging", "1");
  WriteSetting(kImage, "Window", "Logging", "2");
  WriteSetting(kTheme, "Other", "Logging", "x");
  EXPECT_EQ(ReadSetting(kTheme, "Window", "Logging", "0"), "1");
  // Application, section and name are all matched without regard to case.
  EXPECT_EQ(ReadSetting("theme tinctoria", "WINDOW", "logging", "0"), "1");
  EXPECT_EQ(ReadSetting(kImage, "Window", "Logging", "0"), "2");
  EXPECT_EQ(ReadSetting(kTheme, "Other", "Logging", "0"), "x");
  WriteSetting(kTheme, "Window", "Logging", "0");
  EXPECT_EQ(ReadSetting(kTheme, "Window", "Logging", "9"), "0");
  WriteSetting(kTheme, "Window", "Empty", "");
  // A stored empty string is a value of its own and must not be taken for a missing one.
  EXPECT_EQ(ReadSetting(kTheme, "Window", "Empty", "default"), "");

  // A user reading the registry file sees plain text under the tool's key.
  const std::string file = test_support::ReadNativeFile(prefix.Folder() / "user.reg");
  EXPECT_NE(file.find("[HKEY_CURRENT_USER\\Software\\Kestrum Software\\Theme Tinctoria\\Window]"), std::string::npos);
  EXPECT_NE(file.find("\"Logging\"=\"0\""), std::string::npos) << file;
}

TEST(Settings, RemovedSettingsFallBackToTheDefault) {
  test_support::ScopedPrefix prefix;
  WriteSetting(kTheme, "Window", "Splash", "0");
  WriteSetting(kTheme, "Window", "Left", "1200");
  RemoveSetting(kTheme, "Window", "Splash");
  EXPECT_EQ(ReadSetting(kTheme, "Window", "Splash", "1"), "1");
  EXPECT_EQ(ReadSetting(kTheme, "Window", "Left", "0"), "1200");
  // Removing what is already gone, or was never written for that application, is not an error.
  EXPECT_NO_THROW(RemoveSetting(kTheme, "Window", "Splash"));
  EXPECT_NO_THROW(RemoveSetting(kImage, "Window", "Splash"));
}

TEST(Settings, OddValuesSurviveOrAreCutAtANul) {
  test_support::ScopedPrefix prefix;
  // Values pass through the ANSI code page and end at the first NUL: of the 12 bytes in the third
  // case only the 6 before it come back. The 200000 characters rule out a fixed buffer in the
  // reader.
  const struct {
    std::string written;
    std::string read;
  } cases[] = {
      {std::string(200000, 'w'), std::string(200000, 'w')},
      {"caf\xc3\xa9 \xe2\x82\xac \xc3\xbf", "caf\xc3\xa9 \xe2\x82\xac \xc3\xbf"},
      {std::string("before\0after", 12), "before"},
      {"\xe6\xbc\xa2", "?"},  // no Windows-1252 character for it
      {"quote \" and backslash \\ and\r\nline", "quote \" and backslash \\ and\r\nline"},
  };
  for (const auto& c : cases) {
    WriteSetting(kImage, "Window", "Odd", c.written);
    // The cut keeps a failure on the longest value from flooding the output.
    EXPECT_EQ(ReadSetting(kImage, "Window", "Odd", "default"), c.read) << c.read.substr(0, 40);
  }
}

TEST(Settings, AnUnreadableStoreGivesDefaultsAndRefusesWrites) {
  test_support::ScopedPrefix prefix;
  // The section line lacks its closing bracket, so the file cannot be parsed.
  const std::string broken = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\r\n\"x\"=garbage\r\n";
  test_support::WriteNativeFile(prefix.Folder() / "user.reg", broken);
  EXPECT_EQ(ReadSetting(kTheme, "Window", "Logging", "0"), "0");
  EXPECT_THROW(WriteSetting(kTheme, "Window", "Logging", "1"), win::VbError);
  EXPECT_THROW(RemoveSetting(kTheme, "Window", "Logging"), win::VbError);
  // The refused calls must leave the file byte for byte as it was, or the user's other settings
  // would be lost.
  EXPECT_EQ(test_support::ReadNativeFile(prefix.Folder() / "user.reg"), broken);
}

}  // namespace
