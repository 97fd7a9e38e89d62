// fphost played headless over a ready prefix: the sample web in its page windows with the themes
// its pages use, images selected by script, and a script's mistakes refused before or as they run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/picture.h"
#include "registry_values.h"
#include "run_program.h"
#include "scoped_prefix.h"
#include "win/paths.h"
#include "win/registry.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a prefix of its own, filled by the setup program, and runs fphost in its work
// folder. Tests judge a run by its exit status, its two output streams, the screenshots it leaves
// and the web's files and registry values afterwards.
class Fphost : public testing::Test {
 protected:
  // The work folder must exist first, since the setup program already runs in it. A failed
  // assertion here keeps GoogleTest from running the test's body.
  void SetUp() override {
    fs::create_directories(m_work);
    const test_support::ProgramOutcome setup =
        test_support::RunProgram(TINCTORIA_SETUP_EXECUTABLE,
                                 {"--samples", TINCTORIA_SAMPLES_FOLDER, "--colorizer", TINCTORIA_COLORIZER}, m_work);
    ASSERT_EQ(setup.status, 0) << setup.err;
  }

  // The script gets the same file name on each call, so a later one replaces the earlier. The
  // prefix stays, so what one run writes to the registry or the web is there for the next run in
  // the same test.
  test_support::ProgramOutcome Play(const std::string& script) const {
    test_support::WriteNativeFile(m_work / "session.txt", script);
    return RunHost({"--script", "session.txt"});
  }

  // For runs that need more switches than Play gives, such as --log; the caller writes session.txt
  // itself beforehand.
  test_support::ProgramOutcome RunHost(const std::vector<std::string>& arguments) const {
    return test_support::RunProgram(FPHOST_EXECUTABLE, arguments, m_work);
  }

  fs::path WebFolder() const {
    return m_prefix.Folder() / "drive_c/Documents and Settings/user/My Documents/My Webs/Sample";
  }

  // Takes the file name as the script gave it. The host writes it relative to the work folder, and
  // LoadPicture wants the path in its Windows form.
  imaging::Picture Screenshot(const std::string& name) const {
    return imaging::LoadPicture(win::WindowsPath(m_work / name));
  }

  // With 3 the host connects the add-in at start, with 2 it leaves it unloaded. The host writes
  // the same values itself when a script loads or unloads an add-in.
  static void SetLoadBehavior(const std::string& progId, win::DWORD value) {
    test_support::SetRegistryDword(win::HKEY_CURRENT_USER, kAddinsKey + progId, "LoadBehavior", value);
  }
  // Gives 0 if the key cannot be opened, which is neither of the values 2 and 3 that the tests
  // expect.
  static win::DWORD LoadBehavior(const std::string& progId) {
    win::HKEY key = 0;
    win::DWORD value = 0;
    win::DWORD size = sizeof value;
    win::DWORD type = 0;
    if (win::RegOpenKeyA(win::HKEY_CURRENT_USER, (kAddinsKey + progId).c_str(), &key) != win::ERROR_SUCCESS) return 0;
    win::RegQueryValueExA(key, "LoadBehavior", nullptr, &type, reinterpret_cast<win::BYTE*>(&value), &size);
    win::RegCloseKey(key);
    return value;
  }

  // Ends in a backslash, so a ProgID can be appended as it is.
  static inline const std::string kAddinsKey = "Software\\Microsoft\\Office\\FrontPage\\Addins\\";

  test_support::ScopedPrefix m_prefix;
  // Initialised from m_prefix, which therefore has to be declared before it.
  fs::path m_work = m_prefix.Folder() / "work";
};

// How many pixels lie within a few steps of a colour.
int PixelsNear(const imaging::Picture& picture, int red, int green, int blue) {
  int count = 0;
  // Goes through the buffer one pixel of four bytes at a time and leaves the alpha byte out of
  // account. A red of 0x1F, which is 31, matches from 23 to 39.
  for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    if (std::abs(picture.rgba[i] - red) <= 8 && std::abs(picture.rgba[i + 1] - green) <= 8 &&
        std::abs(picture.rgba[i + 2] - blue) <= 8)
      ++count;
  }
  return count;
}

// How many pixels of two pictures of one size differ plainly.
std::size_t ChangedPixels(const imaging::Picture& before, const imaging::Picture& after) {
  std::size_t changed = 0;
  // Adds up the differences of the three colours: 15 + 15 + 10 is 40 and does not count, 15 + 15 +
  // 11 does. The loop ends with the shorter buffer, but pictures of different widths would have
  // their rows compared out of step.
  for (std::size_t i = 0; i + 3 < before.rgba.size() && i + 3 < after.rgba.size(); i += 4)
    if (std::abs(before.rgba[i] - after.rgba[i]) + std::abs(before.rgba[i + 1] - after.rgba[i + 1]) +
            std::abs(before.rgba[i + 2] - after.rgba[i + 2]) >
        40)
      ++changed;
  return changed;
}

TEST_F(Fphost, ShowsTheHomePageOfTheSampleWebInTheThemeOfTheWeb) {
  // The first screenshot comes before a page is opened, so it shows the page the host starts with.
  const test_support::ProgramOutcome played =
      Play("screenshot home.png\nopen-page products.htm\nscreenshot products.png\n");
  ASSERT_EQ(played.status, 0) << played.err;
  const imaging::Picture home = Screenshot("home.png");
  EXPECT_EQ(home.width, 900);
  // The web's theme colours the headings; its own stylesheet is what gives them that colour.
  EXPECT_GT(PixelsNear(home, 0x1F, 0x4F, 0x7F), 20);
  const imaging::Picture products = Screenshot("products.png");
  EXPECT_EQ(PixelsNear(products, 0x1F, 0x4F, 0x7F), 0) << "the products page has a theme of its own";
}

TEST_F(Fphost, SelectsTheImagesOfTheFrontPageOnlyWhereThereAreSome) {
  EXPECT_EQ(Play("select-image 2\nselect-image 1\n").status, 0);
  const test_support::ProgramOutcome none = Play("open-page products.htm\nselect-image 1\n");
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("line 2 (\"select-image 1\"): the page has 0 images"), std::string::npos) << none.err;
}

TEST_F(Fphost, ClicksFrontPagesOwnMenuItemsAndToolbarButtonsByTheirCaptions) {
  // Captions are written without the accelerator's ampersand but with their dots. The status is
  // check enough, as a missing item would end the run with 2.
  const test_support::ProgramOutcome played =
      Play("menu Format/Theme...\ntoolbar Pictures/Crop\nmenu Help/About Microsoft FrontPage\n");
  EXPECT_EQ(played.status, 0) << played.err;
}

TEST_F(Fphost, OpensThemeTinctoriaFromTheFormatMenuOverTheOpenWeb) {
  // The first ok answers the splash, the second the quick reference card, and close-frame then
  // goes to the window itself. The --log switch brings the log lines to the error stream, where
  // the last two checks look.
  test_support::WriteNativeFile(m_work / "session.txt", "menu Format/Theme Tinctoria...\nok\nok\nclose-frame\n");
  const test_support::ProgramOutcome played = RunHost({"--script", "session.txt", "--log"});
  ASSERT_EQ(played.status, 0) << played.err;
  // The splash, the window itself, and the quick reference card it shows on its first start.
  const std::size_t about = played.out.find("window \"Tinctoria\" (frmAbout)");
  const std::size_t window = played.out.find("window \"Theme Tinctoria\" (frmThemeTinctoria)");
  const std::size_t card = played.out.find("(frmQuickReference)");
  EXPECT_LT(about, window) << played.out;
  EXPECT_LT(window, card) << played.out;
  // find returns npos, the largest value, for text that is missing. The two comparisons above
  // therefore catch a missing splash or window, but a missing card would pass them and needs this
  // check.
  EXPECT_NE(card, std::string::npos) << played.out;
  EXPECT_NE(played.err.find("Connecting TT: "), std::string::npos) << played.err;
  EXPECT_NE(played.err.find("Web theme: harbour"), std::string::npos) << played.err;
}

// The whole path a person takes: a page of the web in front, Theme Tinctoria from the Format
// menu on that page's theme, the window played with its own lines, a real Save over the theme,
// and the page shown again in the saved colours.
TEST_F(Fphost, ThemeTinctoriaFromTheMenuSavesTheThemeOfTheFrontPageAndThePageShowsItsNewColours) {
  const fs::path theme = WebFolder() / "_themes" / "dusk";
  // Read before the run, because Save writes over this file in place.
  const std::string background = test_support::ReadNativeFile(theme / "duback.jpg");
  // The two ok lines clear the splash and the card. state then prints what the window holds, for
  // the checks below to read, before select all and the two settings change it. The answer after
  // save belongs to the question about overwriting.
  const test_support::ProgramOutcome played = Play(
      "open-page evening.htm\nscreenshot before.png\nmenu Format/Theme Tinctoria...\nok\nok\nstate\nselect all\n"
      "hue 120\nquality 90\nsave\nanswer yes\nscreenshot after.png\n");
  ASSERT_EQ(played.status, 0) << played.err;
  // The window opened on the theme of the page in front, and Save asked before it overwrote it.
  EXPECT_NE(played.out.find("window \"Theme Tinctoria\" (frmThemeTinctoria)"), std::string::npos) << played.out;
  // The banner's file name tells which theme is open: dubanner.jpg comes from dusk, while the page
  // shown at start leads to habanner.gif, as the next test expects.
  EXPECT_NE(played.out.find("active/nav-banner-image\tdubanner.jpg\t1\t1\n"), std::string::npos) << played.out;
  EXPECT_NE(played.out.find("Are you sure you want to overwrite the current theme ?"), std::string::npos);
  EXPECT_NE(test_support::ReadNativeFile(theme / "duback.jpg"), background) << "the web's theme is as it was";
  // The page's background is the theme's, and covers most of what is shown.
  const imaging::Picture before = Screenshot("before.png");
  const imaging::Picture after = Screenshot("after.png");
  // ChangedPixels pairs bytes by their position, so the sizes must agree before its count means
  // something.
  ASSERT_EQ(before.rgba.size(), after.rgba.size());
  // Bytes divided by 4 give the pixels, and a third of these must differ: for a picture of 900 x
  // 600 that is more than 180000 of 540000.
  EXPECT_GT(ChangedPixels(before, after), before.rgba.size() / 4 / 3);
}

// Both add-ins of the library left unloaded at start: their windows' lines are known when the
// script is checked, though nothing of the add-ins connects until the script loads one.
TEST_F(Fphost, AnAddInUnloadedAtStartThatTheScriptLoadsHasItsWindowPlayedWithItsLines) {
  // Written after the setup and before the host starts, since the host reads these values at its
  // start.
  SetLoadBehavior("Tinctoria.AddInTT", 2);
  SetLoadBehavior("Tinctoria.AddInIT", 2);
  // Changing the hue leaves the window with unsaved changes, so close brings up a question, and
  // answer no is the reply to it.
  const std::string window = "menu Format/Theme Tinctoria...\nok\nok\nstate\nhue 120\nclose\nanswer no\n";

  test_support::WriteNativeFile(m_work / "session.txt", window);
  const test_support::ProgramOutcome unloaded = RunHost({"--script", "session.txt", "--log"});
  EXPECT_EQ(unloaded.status, 2);
  EXPECT_NE(unloaded.err.find("line 1 (\"menu Format/Theme Tinctoria...\"): the host has no menu item"),
            std::string::npos)
      << unloaded.err;
  EXPECT_EQ(unloaded.err.find("Connecting TT"), std::string::npos) << unloaded.err;

  // The same lines once more; the load in front, by friendly name, is what makes the menu item
  // exist by the time it is clicked.
  test_support::WriteNativeFile(m_work / "session.txt", "load Theme Tinctoria\n" + window);
  const test_support::ProgramOutcome played = RunHost({"--script", "session.txt", "--log"});
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_NE(played.err.find("Connecting TT: "), std::string::npos) << played.err;
  EXPECT_NE(played.out.find("window \"Theme Tinctoria\" (frmThemeTinctoria)"), std::string::npos) << played.out;
  EXPECT_NE(played.out.find("active/nav-banner-image\thabanner.gif\t1\t1\n"), std::string::npos) << played.out;
  EXPECT_NE(played.out.find("  answer: hue 120\n"), std::string::npos) << played.out;
  EXPECT_NE(played.out.find("Do you wish to save the changes ?"), std::string::npos) << played.out;
  // The load wrote 3 for the add-in it named and left the other one at 2.
  EXPECT_EQ(LoadBehavior("Tinctoria.AddInTT"), 3u);
  EXPECT_EQ(LoadBehavior("Tinctoria.AddInIT"), 2u);
}

TEST_F(Fphost, ImageTinctoriaFromThePicturesToolbarSavesTheSelectedImageAndThePageShowsIt) {
  const fs::path photo = WebFolder() / "images" / "photo.jpg";
  const std::string original = test_support::ReadNativeFile(photo);
  const test_support::ProgramOutcome played = Play(
      "open-page evening.htm\nselect-image 1\nscreenshot before.png\ntoolbar Pictures/Image Tinctoria\nok\n"
      "help\nstate\nhue -120\nsave\nanswer yes\nscreenshot after.png\n");
  ASSERT_EQ(played.status, 0) << played.err;
  // Help starts no viewer in a played host: the help file beside the add-in library is printed.
  EXPECT_NE(played.out.find("\\tinctoria.hlp\"\n  answer: help\n"), std::string::npos) << played.out;
  EXPECT_NE(played.out.find("  caption: Image Tinctoria - photo.jpg (240x160)\n  source: web\n"), std::string::npos)
      << played.out;
  EXPECT_NE(test_support::ReadNativeFile(photo), original);
  // Only the photo changes: 240 x 160 pixels of the page.
  const std::size_t changed = ChangedPixels(Screenshot("before.png"), Screenshot("after.png"));
  EXPECT_GT(changed, 240u * 160u / 2);
  EXPECT_LT(changed, 240u * 160u * 2);
}

TEST_F(Fphost, PicturesShowAMenuThatIsOpenAndTheToolWindowThatIsUp) {
  // A menu line without an item opens the menu and leaves it open for the screenshot. The tool
  // window is likewise still up when tool.png is taken, since close comes after it.
  const test_support::ProgramOutcome played = Play(
      "screenshot plain.png\nmenu Format\nscreenshot menu.png\nmenu Format/Theme...\nscreenshot closed.png\n"
      "menu Format/Theme Tinctoria...\nok\nok\nscreenshot tool.png\nclose\n");
  ASSERT_EQ(played.status, 0) << played.err;
  const imaging::Picture plain = Screenshot("plain.png");
  // The Format menu, a window of its own, drawn below its title; the next click closes it.
  EXPECT_GT(ChangedPixels(plain, Screenshot("menu.png")), 150u * 300u / 2);
  // Allows for fewer than 100 stray pixels, where the open menu had to change more than 22500.
  EXPECT_LT(ChangedPixels(plain, Screenshot("closed.png")), 100u);
  // Theme Tinctoria, larger than the host, over it.
  const imaging::Picture tool = Screenshot("tool.png");
  // The picture grows in height to hold the tool window and keeps the host's width. With the
  // heights unlike, the sizes are compared here and not the pixels.
  EXPECT_GT(tool.height, plain.height);
  EXPECT_EQ(tool.width, plain.width);
}

// The test add-in registered as a COM server and as one of FrontPage's add-ins.
class FphostWithAddIn : public Fphost {
 protected:
  // The base class comes first, as regsvr needs the prefix and the work folder. Registering makes
  // the COM class known; the two values below then list it among FrontPage's add-ins, with 3 so
  // that it is connected at start.
  void SetUp() override {
    Fphost::SetUp();
    const test_support::ProgramOutcome registered = test_support::RunProgram(REGSVR_PATH, {FPHOST_TEST_ADDIN}, m_work);
    ASSERT_EQ(registered.status, 0) << registered.err;
    test_support::SetRegistryString(win::HKEY_CURRENT_USER, kAddinsKey + kTestAddIn, "FriendlyName", "Test Tool");
    SetLoadBehavior(kTestAddIn, 3);
  }

  static constexpr const char* kTestAddIn = "Fphost.TestAddIn";
};

TEST_F(FphostWithAddIn, LoadsItAtStartAndItsItemsReachItUntilItIsUnloaded) {
  // Unloads by ProgID and loads by friendly name, so both ways of naming an add-in are used. The
  // second click shows that the menu item works again after the reload.
  const test_support::ProgramOutcome played = Play(
      "menu Format/Test Tool...\nanswer ok\nunload Fphost.TestAddIn\nload Test Tool\nmenu Format/Test Tool...\nanswer "
      "ok\n");
  ASSERT_EQ(played.status, 0) << played.err;
  // Compares the whole output: one box for each click, and nothing printed by the lines that load
  // and unload.
  EXPECT_EQ(played.out,
            "message box \"Test Tool\"\n  | Clicked TestTool\n  buttons: OK\n  answer: ok\n"
            "message box \"Test Tool\"\n  | Clicked TestTool\n  buttons: OK\n  answer: ok\n");
  EXPECT_EQ(LoadBehavior(kTestAddIn), 3u);
}

TEST_F(FphostWithAddIn, AnUnloadedAddInsItemsAreGoneAndItStaysUnloadedAtTheNextStart) {
  const test_support::ProgramOutcome unloaded = Play("unload Test Tool\nmenu Format/Test Tool...\n");
  EXPECT_EQ(unloaded.status, 2);
  EXPECT_NE(unloaded.err.find("the host has no menu item Format/Test Tool..."), std::string::npos) << unloaded.err;
  EXPECT_EQ(LoadBehavior(kTestAddIn), 2u);
  // A new run in the same prefix finds the 2 that the first one stored, so the add-in's toolbar
  // button is missing too, without an unload in this script.
  const test_support::ProgramOutcome next = Play("toolbar Pictures/Test Tool\n");
  EXPECT_EQ(next.status, 2);
  EXPECT_EQ(Play("load Fphost.TestAddIn\nmenu Format/Test Tool...\nanswer ok\n").status, 0);
}

// A status of 2 means that a line was refused, 3 that a line meant as an answer found nothing
// waiting for it. The message needs to be only a part of the error output.
struct BadScript {
  const char* name;
  const char* script;
  int status;
  const char* message;
};

// Fphost already derives from testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class FphostBadScript : public Fphost, public testing::WithParamInterface<BadScript> {};

TEST_P(FphostBadScript, IsRefusedWithTheLineThatIsWrong) {
  const test_support::ProgramOutcome played = Play(GetParam().script);
  EXPECT_EQ(played.status, GetParam().status);
  EXPECT_NE(played.err.find(GetParam().message), std::string::npos) << played.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FphostBadScript,
    testing::Values(
        BadScript{"UnknownAction", "screenshot a.png\nfly\n", 2, "line 2 (\"fly\"): unknown action \"fly\""},
        BadScript{"ImageNumberFromOne", "select-image 0\n", 2, "\"select-image\" takes a number from 1"},
        BadScript{"ToolbarWithoutButton", "toolbar Pictures\n", 2, "\"toolbar\" takes BAR/TOOLTIP"},
        BadScript{"MissingMenuItem", "menu Format/Nothing Here\n", 2, "the host has no menu item Format/Nothing Here"},
        BadScript{"MissingPage", "open-page nowhere.htm\n", 2, "the web has no page nowhere.htm"},
        BadScript{"UnknownAddIn", "unload Nobody\n", 2, "no add-in Nobody is registered"},
        BadScript{"MenuCaptionWithAccelerator", "menu F&ormat/Theme...\n", 2, "the host has no menu item F&ormat"},
        BadScript{"ActionAfterQuit", "quit\nscreenshot a.png\n", 2, "the host has quit"},
        BadScript{"AnswerForNothing", "answer ok\n", 3, "answers nothing"},
        BadScript{"ToolWindowLineWithoutItsWindow", "hue 120\n", 3, "line 1 (\"hue 120\") answers nothing"},
        BadScript{"ToolWindowLineItsWindowRefuses", "menu Format/Theme Tinctoria...\nok\nok\ntheme Nowhere\n", 2,
                  "line 4 (\"theme Nowhere\"): the theme list has no \"Nowhere\""},
        BadScript{"ToolWindowLineNobodyHas", "menu Format/Theme Tinctoria...\nok\nok\nfly\n", 2,
                  "unknown action \"fly\""}),
    [](const testing::TestParamInfo<BadScript>& line) { return std::string(line.param.name); });

}  // namespace
