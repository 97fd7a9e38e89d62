#include "frontpage/theme_package.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frontpage_fixture.h"
#include "win/vb_error.h"

namespace {

namespace fs = std::filesystem;
using ThemePackage = FrontPageTest;

TEST_F(ThemePackage, UnpackWritesEveryPackedFileIntoItsFolder) {
  const std::map<std::string, std::string> files = {
      {"graph0.css", ".mstheme { }"}, {"images/a.gif", "GIF89a\x00\x01"}, {"empty.txt", ""}, {"b.jpg", "\xff\xd8\xff"}};
  Write("C:\\t\\t.elm", PackElm(files));
  fs::create_directories(Native("C:\\out"));
  fp::detail::UnpackTheme("C:\\t\\t.elm", "C:\\out");
  for (const auto& [name, bytes] : files)
    EXPECT_EQ(test_support::ReadNativeFile(Native("C:\\out") / name), bytes) << name;
}

TEST_F(ThemePackage, DamagedPackagesAreRefusedWithoutWritingOutsideTheFolder) {
  // Each package breaks one rule of the format. With a count of 2 and a single entry, the marker
  // stands where the second index line belongs; "cut short" promises 10 bytes but only "x" follows
  // the marker. The last four are well formed apart from names that lead out of the destination.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"no count line", "header only"},
      {"bad count line", "h\nmany\n"},
      {"missing index line", "h\n2\na.gif,1\n<==MS-Theme==>x"},
      {"index line without a length", "h\n1\na.gif\n<==MS-Theme==>x"},
      {"bad length", "h\n1\na.gif,-1\n<==MS-Theme==>x"},
      {"no marker", "h\n1\na.gif,1\nx"},
      {"cut short", "h\n1\na.gif,10\n<==MS-Theme==>x"},
      {"parent folder", "h\n1\n../escaped.gif,1\n<==MS-Theme==>x"},
      {"nested parent folder", "h\n1\nimages/../../escaped.gif,1\n<==MS-Theme==>x"},
      {"absolute", "h\n1\nC:\\escaped.gif,1\n<==MS-Theme==>x"},
      {"rooted", "h\n1\n\\escaped.gif,1\n<==MS-Theme==>x"},
  };
  fs::create_directories(Native("C:\\out\\theme"));
  for (const auto& [what, bytes] : cases) {
    Write("C:\\t\\bad.elm", bytes);
    try {
      fp::detail::UnpackTheme("C:\\t\\bad.elm", "C:\\out\\theme");
      // A non-fatal failure, so the checks for escaped files still run for this package and the
      // remaining cases are tried.
      ADD_FAILURE() << what << ": accepted";
    } catch (const win::VbError& error) {
      EXPECT_EQ(error.Number(), win::vbErrInvalidProcedureCall) << what;
      EXPECT_TRUE(error.Description().starts_with("The theme package C:\\t\\bad.elm is damaged: ")) << what;
    }
    EXPECT_FALSE(fs::exists(Native("C:\\out\\escaped.gif"))) << what;
    EXPECT_FALSE(fs::exists(Native("C:\\escaped.gif"))) << what;
  }
}

TEST_F(ThemePackage, PackTakesTheThemeFilesButNotItsDescriptorsAndUnpacksToTheSame) {
  Write("C:\\web\\_themes\\ice\\ice.inf", "[info]\r\ntitle=Ice\r\n");
  Write("C:\\web\\_themes\\ice\\old.elm", "stale");
  Write("C:\\web\\_themes\\ice\\theme.css", "body { }");
  // The explicit length of 8 keeps the zero byte and what follows it; built from the bare literal,
  // the string would end after "GIF". The line feed guards against any text-mode translation.
  Write("C:\\web\\_themes\\ice\\images\\a.gif", std::string("GIF\0\n89a", 8));
  Write("C:\\web\\_themes\\ice\\images\\keep.inf", "not a descriptor down here");
  fs::create_directories(Native("C:\\t"));
  fp::detail::PackTheme("C:\\web\\_themes\\ice", "C:\\t\\ice.elm");
  const std::string elm = Read("C:\\t\\ice.elm");
  // ice.inf and old.elm are left out at the top of the theme, while images\keep.inf goes in
  // because the exclusion stops at that level. Entries are sorted by relative path, and lengths
  // count bytes: "body { }" gives 8.
  EXPECT_TRUE(elm.starts_with("FrontPage Theme Elements 1.0\n3\nimages\\a.gif,8\nimages\\keep.inf,26\ntheme.css,8\n"))
      << elm;
  fs::create_directories(Native("C:\\out"));
  fp::detail::UnpackTheme("C:\\t\\ice.elm", "C:\\out");
  EXPECT_EQ(Read("C:\\out\\images\\a.gif"), std::string("GIF\0\n89a", 8));
  EXPECT_EQ(Read("C:\\out\\theme.css"), "body { }");
  EXPECT_FALSE(fs::exists(Native("C:\\out\\ice.inf")));
}

TEST_F(ThemePackage, PackTakesNothingALinkBringsInFromOutsideTheTheme) {
  Write("C:\\private\\key.gif", "private key");
  Write("C:\\web\\_themes\\ice\\theme.css", "body { }");
  Write("C:\\web\\_themes\\ice\\images\\a.gif", "a");
  // Two links lead outside, one to a folder and one to a single file, since a walk meets them in
  // different ways. The "loop" link points at the theme itself and would recurse without end if
  // followed blindly.
  fs::create_symlink(Native("C:\\private"), Native("C:\\web\\_themes\\ice") / "sub");
  fs::create_symlink(Native("C:\\private\\key.gif"), Native("C:\\web\\_themes\\ice") / "dubanner.jpg");
  fs::create_symlink(".", Native("C:\\web\\_themes\\ice") / "loop");
  // This link stays inside the theme, so it is packed as a file under its own name with the one
  // byte of its target: "b.gif,1".
  fs::create_symlink("images/a.gif", Native("C:\\web\\_themes\\ice") / "b.gif");
  fs::create_directories(Native("C:\\t"));
  fp::detail::PackTheme("C:\\web\\_themes\\ice", "C:\\t\\ice.elm");
  const std::string elm = Read("C:\\t\\ice.elm");
  EXPECT_TRUE(elm.starts_with("FrontPage Theme Elements 1.0\n3\nb.gif,1\nimages\\a.gif,1\ntheme.css,8\n")) << elm;
  EXPECT_EQ(elm.find("private key"), std::string::npos);
}

TEST_F(ThemePackage, ThemeCacheCopyLeavesLinksOutOfTheThemeBehind) {
  Write("C:\\private\\key.gif", "private key");
  Write("C:\\web\\_themes\\ice\\theme.css", "body { }");
  fs::create_symlink(Native("C:\\private"), Native("C:\\web\\_themes\\ice") / "sub");
  // Copied as a link, "up" would resolve to C:\cache, which exists. As fs::exists follows links,
  // the false result below therefore means that no link was carried over.
  fs::create_symlink("..", Native("C:\\web\\_themes\\ice") / "up");
  fp::detail::ReplaceFolder("C:\\web\\_themes\\ice", "C:\\cache\\ice");
  EXPECT_EQ(Read("C:\\cache\\ice\\theme.css"), "body { }");
  EXPECT_FALSE(fs::exists(Native("C:\\cache\\ice") / "sub"));
  EXPECT_FALSE(fs::exists(Native("C:\\cache\\ice") / "up"));
}

TEST_F(ThemePackage, InstalledThemesAreFoundSharedFirstAndListedWithTheirTitles) {
  // The same theme appears three times in different letter case: shared, user and web. Names are
  // matched without regard to case, so these must collapse into one entry, the shared one.
  Install(kShared, "blends", "Blends", {{"theme.css", "a"}});
  Install(kUser, "Blends", "My Blends", {{"theme.css", "b"}});
  Install(kUser, "axis", "", {{"theme.css", "c"}});
  Write(std::string(kUser) + "\\notatheme\\readme.txt", "no .elm");
  Write(std::string(kWeb) + "\\_themes\\webonly\\webonly.inf", "[info]\r\ntitle=Only In The Web\r\n");
  Write(std::string(kWeb) + "\\_themes\\BLENDS\\theme.css", "web copy");

  EXPECT_EQ(fp::detail::FindInstalledTheme(m_installation, "blends"), std::string(kShared) + "\\blends");
  EXPECT_EQ(fp::detail::FindInstalledTheme(m_installation, "axis"), std::string(kUser) + "\\axis");
  // A folder without an .elm is no installed theme, and neither is one found only in the web. Both
  // give an empty string rather than an error.
  EXPECT_EQ(fp::detail::FindInstalledTheme(m_installation, "notatheme"), "");
  EXPECT_EQ(fp::detail::FindInstalledTheme(m_installation, "webonly"), "");

  std::vector<std::pair<std::string, std::string>> listed;
  for (const auto& entry : fp::detail::ListThemes(m_installation, std::string(kWeb) + "\\_themes"))
    listed.emplace_back(entry.name, entry.label);
  // The list is sorted by name and also takes in themes of the web itself. An empty title falls
  // back to the folder name, as for "axis", and the title "My Blends" is hidden by the shared
  // copy.
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{
                        {"axis", "axis"}, {"blends", "Blends"}, {"webonly", "Only In The Web"}}));
}

}  // namespace
