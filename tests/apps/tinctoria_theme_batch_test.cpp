// tinctoria theme recolour and theme export over a ready prefix: what they write is what the theme
// editor's window writes for the same actions, and what they cannot answer ends the run with
// nothing written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "ready_prefix_test.h"
#include "run_program.h"
#include "scoped_prefix.h"
#include "shared/settings.h"

namespace {

namespace fs = std::filesystem;

class TinctoriaThemeBatch : public ReadyPrefixTest {
 protected:
  test_support::ProgramOutcome Run(const std::vector<std::string>& arguments) const {
    return test_support::RunProgram(TINCTORIA_EXECUTABLE, arguments, m_work);
  }
  test_support::ProgramOutcome PlayWindow(const std::string& script) const {
    test_support::WriteNativeFile(m_work / "session.txt", script);
    return Run({"theme", "edit", "--script", "session.txt"});
  }

  // Every file of a folder by name.
  std::map<std::string, std::string> Files(const std::string& folder) const {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_work / folder))
      files[entry.path().filename().string()] = test_support::ReadNativeFile(entry.path());
    return files;
  }
};

TEST_F(TinctoriaThemeBatch, RecolourSavesWhatTheWindowMakesOfTheSameActionsAndExportUnpacksIt) {
  // The first opening, whose About box and quick reference card the verbs answer themselves.
  const test_support::ProgramOutcome recoloured =
      Run({"theme", "recolour", "dusk", "--elements", "active/nav-banner-image", "--elements", "global/*-bar-button",
           "--hue", "60", "--brightness", "120", "--quality", "90", "--save-as", "dusk2", "--title", "Dusk Two",
           "--apply-to-web"});
  ASSERT_EQ(recoloured.status, 0) << recoloured.out << recoloured.err;
  EXPECT_EQ(recoloured.out, "recolouring theme dusk\nsaved theme dusk2\n");
  // Left as the verbs found them: a person sees the card at the next opening.
  EXPECT_EQ(modSharedCode::ReadSetting("Theme Tinctoria", "Window", "QuickReference", "1"), "1");

  const test_support::ProgramOutcome exported = Run({"theme", "export", "dusk2", "verb", "--quiet"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "");

  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Splash", "0");
  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "QuickReference", "0");
  const test_support::ProgramOutcome played = PlayWindow(
      "select none\n"
      "tick active/nav-banner-image\n"
      "tick global/top-bar-button\n"
      "drag hue 60\n"
      "brightness 120\n"
      "quality 90\n"
      "export window\n"
      "close\n"
      "answer no\n");
  ASSERT_EQ(played.status, 0) << played.out << played.err;

  std::map<std::string, std::string> byVerb = Files("verb");
  std::map<std::string, std::string> byWindow = Files("window");
  ASSERT_TRUE(byWindow.contains("dubanner.jpg"));
  // The pictures are the window's; the descriptors carry the new name and title.
  for (auto* files : {&byVerb, &byWindow})
    std::erase_if(*files,
                  [](const auto& file) { return !file.first.ends_with(".gif") && !file.first.ends_with(".jpg"); });
  EXPECT_EQ(byVerb, byWindow);

  // The original is untouched, as an export of it shows.
  ASSERT_EQ(Run({"theme", "export", "Dusk", "original"}).status, 0);
  ASSERT_EQ(PlayWindow("export unchanged\nclose\n").status, 0);
  EXPECT_EQ(Files("original"), Files("unchanged"));
  EXPECT_NE(Files("original").at("dubanner.jpg"), Files("verb").at("dubanner.jpg"));
}

TEST_F(TinctoriaThemeBatch, SaveOverwritesOnlyWithYes) {
  ASSERT_EQ(Run({"theme", "export", "dusk", "before"}).status, 0);

  const test_support::ProgramOutcome refused = Run({"theme", "recolour", "dusk", "--hue", "30", "--save"});
  EXPECT_EQ(refused.status, 3) << refused.err;
  EXPECT_NE(refused.err.find("Are you sure you want to overwrite the current theme ?"), std::string::npos)
      << refused.err;
  ASSERT_EQ(Run({"theme", "export", "dusk", "refused"}).status, 0);
  EXPECT_EQ(Files("refused"), Files("before")) << "nothing written";

  const test_support::ProgramOutcome saved = Run({"theme", "recolour", "dusk", "--hue", "30", "--save", "--yes"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  ASSERT_EQ(Run({"theme", "export", "dusk", "after"}).status, 0);
  EXPECT_NE(Files("after").at("duglobal.gif"), Files("before").at("duglobal.gif"));
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  const char* says;
};

class TinctoriaThemeBatchRefusal : public TinctoriaThemeBatch, public testing::WithParamInterface<RefusalCase> {};

TEST_P(TinctoriaThemeBatchRefusal, EndsWithItsStatusAndSaysWhy) {
  const RefusalCase& c = GetParam();
  std::vector<std::string> arguments = {"theme"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const test_support::ProgramOutcome outcome = Run(arguments);
  EXPECT_EQ(outcome.status, c.status) << outcome.err;
  EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
  EXPECT_FALSE(fs::exists(m_prefix.DriveC() / "tmp" / "Tinctoria")) << "no working copy is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TinctoriaThemeBatchRefusal,
    testing::Values(
        RefusalCase{
            "PatternMatchingNothing",
            {"recolour", "dusk", "--elements", "active/*", "--elements", "nothing/*", "--hue", "9", "--save-as", "x"},
            2,
            "no element of the theme matches nothing/*"},
        RefusalCase{"UnknownTheme", {"recolour", "nowhere", "--save"}, 2, "the theme list has no \"nowhere\""},
        RefusalCase{"NoSave", {"recolour", "dusk", "--hue", "9"}, 2, "either --save or --save-as NEW-NAME"},
        RefusalCase{"BothSaves", {"recolour", "dusk", "--save", "--save-as", "x"}, 2, "either --save or --save-as"},
        RefusalCase{"HueOutOfRange", {"recolour", "dusk", "--hue", "999", "--save"}, 2, "hue"},
        RefusalCase{"TitleWithoutSaveAs", {"recolour", "dusk", "--save", "--title", "T"}, 2, "--title goes with"},
        RefusalCase{"ExportOfNoTheme", {"export", "nowhere", "out"}, 2, "the theme list has no \"nowhere\""},
        RefusalCase{"ExportWithoutFolder", {"export", "dusk"}, 2, "NAME and FOLDER are needed"},
        RefusalCase{"NoWeb", {"export", "dusk", "out", "--web", "C:\\nowhere"}, 1, "there is no web in"}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

}  // namespace

namespace {

TEST_F(TinctoriaThemeBatch, VariantsAreTheWindowsRecolouringsWithTheirPreviewsOnOneSheet) {
  const test_support::ProgramOutcome made =
      Run({"theme", "variants", "dusk", "--hue", "0:60:60", "--brightness", "110", "--out", "sheet", "--quiet"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "");

  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Splash", "0");
  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "QuickReference", "0");
  const test_support::ProgramOutcome played =
      PlayWindow("drag hue 60\nbrightness 110\nok\nexport window\nclose\nanswer no\n");
  ASSERT_EQ(played.status, 0) << played.out << played.err;
  EXPECT_EQ(Files("sheet/hue-60/dusk"), Files("window"));
  EXPECT_NE(Files("sheet/hue-0/dusk").at("dubanner.jpg"), Files("window").at("dubanner.jpg"));
  EXPECT_NE(test_support::ReadNativeFile(m_work / "sheet" / "hue-60" / "Theme.htm").find("dusk/dubanner.jpg"),
            std::string::npos);

  const std::string sheet = test_support::ReadNativeFile(m_work / "sheet" / "index.html");
  EXPECT_LT(sheet.find("<iframe src=\"hue-0/Theme.htm\">"), sheet.find("<iframe src=\"hue-60/Theme.htm\">"));
  EXPECT_NE(sheet.find("<iframe src=\"hue-60/Theme.htm\">"), std::string::npos) << sheet;
  EXPECT_FALSE(fs::exists(m_prefix.DriveC() / "tmp" / "Tinctoria"));
}

TEST_F(TinctoriaThemeBatch, VariantsRefuseAHueRangeThatIsNone) {
  for (const char* hues : {"60:0:10", "0:60:0", "0:60", "0:999:10"}) {
    const test_support::ProgramOutcome outcome = Run({"theme", "variants", "dusk", "--hue", hues, "--out", "sheet"});
    EXPECT_EQ(outcome.status, 2) << hues;
    EXPECT_NE(outcome.err.find("--hue takes FROM:TO:STEP"), std::string::npos) << outcome.err;
  }
  EXPECT_FALSE(fs::exists(m_work / "sheet"));
}

}  // namespace
