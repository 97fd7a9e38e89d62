// tinctoria theme edit --script and tinctoria theme install, as a script meets them: the window's
// session played over a ready prefix, every message box and modal window printed, the exit
// status saying how the script fared.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "colorizer/colorizer_interface.h"
#include "com/create_object.h"
#include "ready_prefix_test.h"
#include "run_program.h"
#include "scoped_prefix.h"
#include "shared/settings.h"
#include "win/files.h"
#include "win/paths.h"

namespace {

namespace fs = std::filesystem;

// Both roots are Windows paths ending in a backslash, so a theme folder and file can be appended
// directly, as in kCache + "dusk\\" + file. Code that reads the files with native calls has to
// pass the result through win::NativePath first.
constexpr const char* kCache =
    "C:\\Documents and Settings\\user\\Local Settings\\Temporary Internet Files\\FrontPageTempDir\\mstheme\\";
constexpr const char* kUserThemes = "C:\\Documents and Settings\\user\\Application Data\\Microsoft\\Themes\\";

// Each test runs the real executable as a separate process in m_work and judges it by its exit
// status, its two output streams and the files it leaves in the prefix. The settings written in
// this process reach the program through that same prefix.
class TinctoriaThemeEdit : public ReadyPrefixTest {
 protected:
  void SetUp() override {
    ReadyPrefixTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the settings would be written to a prefix that never became ready.
    if (HasFatalFailure()) return;
    // As after the first opening: no splash, no quick reference card.
    modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Splash", "0");
    // With either setting missing, its window would come up first and want an answer, and the
    // first line of nearly every script here would meet the wrong window.
    modSharedCode::WriteSetting("Theme Tinctoria", "Window", "QuickReference", "0");
  }

  // The script goes to session.txt in the folder the program runs in, so the relative name is
  // enough. A second Play in the same test overwrites it and starts a new process. The options
  // follow the script's name on the command line.
  test_support::ProgramOutcome Play(const std::string& script, std::vector<std::string> options = {}) const {
    test_support::WriteNativeFile(m_work / "session.txt", script);
    std::vector<std::string> arguments = {"theme", "edit", "--script", "session.txt"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return test_support::RunProgram(TINCTORIA_EXECUTABLE, arguments, m_work);
  }
  test_support::ProgramOutcome Run(const std::vector<std::string>& arguments) const {
    return test_support::RunProgram(TINCTORIA_EXECUTABLE, arguments, m_work);
  }
};

std::string Read(const fs::path& file) { return test_support::ReadNativeFile(file); }

// One Colorize pass. Brightness is a percentage, so 100 leaves it unchanged and 150 becomes a
// factor of 1.5; hue is on the script's scale from -180 to 180, with 0 for no change.
struct Step {
  int brightness;
  int hue;
};

// What one Colorizer makes of FrontPage's copy of a dusk file through these steps.
std::string Recoloured(const std::string& file, const std::vector<Step>& steps, int quality) {
  // The expected bytes come from the component itself, driven directly in the test process, so a
  // test compares the program's session handling with it and needs no stored pictures.
  const com::ComPtr<IColorizer> colorizer = com::CreateObjectAs<IColorizer>(kColorizerProgId);
  const std::string target = "C:\\tmp\\expected-" + file;
  colorizer->SourceFile(std::string(kCache) + "dusk\\" + file);
  colorizer->DestinationFile(target);
  // Set once before the loop, so one quality holds for every pass, including those that stand for
  // steps first made at another quality.
  colorizer->JpegQuality(static_cast<std::int16_t>(quality));
  for (const Step& step : steps) {
    colorizer->Hue(step.hue);
    colorizer->Saturation(1.0);
    colorizer->Brightness(step.brightness / 100.0);
    colorizer->Colorize();
    // From the second pass on, the source is the previous result, so steps build on each other and
    // the file is rewritten in place. For {{100, 60}, {150, 0}} the first pass turns the hue of
    // the cached copy by 60, and the second brightens that result by 1.5.
    colorizer->SourceFile(target);
  }
  return Read(win::NativePath(target));
}

// The script makes two steps: hue 60 on the banner at quality 90, then brightness 150 on banner
// and button at quality 80. Hue 60 replaces the dragged 30 and is not added to it. Undo followed
// by redo must end in the same state as the two steps alone, and the export is then compared byte
// for byte.
TEST_F(TinctoriaThemeEdit, ASessionIsPlayedPrintedAndItsExportMatchesTheColorizersOwnOutput) {
  // Undoes what SetUp wrote, so that both opening windows appear and the script's first two lines
  // have something to answer.
  modSharedCode::RemoveSetting("Theme Tinctoria", "Window", "Splash");
  modSharedCode::RemoveSetting("Theme Tinctoria", "Window", "QuickReference");
  const test_support::ProgramOutcome outcome = Play(
      "# the first opening: the About box, then the quick reference card\n"
      "ok\n"
      "ok dont-show\n"
      "# Dusk opens first, every element ticked\n"
      "select none\n"
      "tick active/nav-banner-image\n"
      "drag hue 30\n"
      "hue 60\n"
      "quality 90\n"
      "# the tick commits the step\n"
      "tick global/top-bar-button\n"
      "brightness 150\n"
      "quality 80\n"
      "undo\n"
      "redo\n"
      "state\n"
      "export out\n"
      "close\n"
      "answer no\n");
  // Fatal, because the comparisons below read files that exist only if the session got as far as
  // its export.
  ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
  EXPECT_TRUE(outcome.out.starts_with("window \"Tinctoria\" (frmAbout)\n")) << outcome.out;
  EXPECT_NE(outcome.out.find("  | [ ] Don't show this message again\n  buttons: OK\n  answer: ok dont-show\n"),
            std::string::npos);
  // The default is an empty string, so a setting that was never written cannot pass for the "0"
  // that dont-show must store.
  EXPECT_EQ(modSharedCode::ReadSetting("Theme Tinctoria", "Window", "QuickReference", ""), "0");
  EXPECT_NE(outcome.out.find("window \"JPEG Quality Factor\" (frmJPEGQF)\n"), std::string::npos);
  // The window is printed as it came up, before the answer is applied: the field still holds 75
  // although the answer is 90.
  EXPECT_NE(outcome.out.find("  | [75]\n  buttons: OK\n  answer: quality 90\n"), std::string::npos);
  EXPECT_NE(outcome.out.find("message box \"Theme Tinctoria\" question\n  | Theme \"Dusk\" modified.\n  | Do you wish "
                             "to save the changes ?\n  buttons: Yes, No, Cancel\n  answer: no\n"),
            std::string::npos)
      << outcome.out;
  // The last column of a state line is the tick: 1 for the two elements the script ticked, 0 for
  // the normal banner that select none cleared.
  EXPECT_NE(outcome.out.find("active/nav-banner-image\tdubanner.jpg\t1\t1\n"), std::string::npos);
  EXPECT_NE(outcome.out.find("global/top-bar-button\tduglobal.gif\t7\t1\n"), std::string::npos);
  EXPECT_NE(outcome.out.find("normal/nav-banner-image\tdunbanner.jpg\t6\t0\n"), std::string::npos);
  // Both steps can be undone, and the redo has used up the one entry that undo made.
  EXPECT_NE(outcome.out.find("undo 2\nredo 0\nmodified yes\n"), std::string::npos) << outcome.out;

  // Redo rebuilt the banner from FrontPage's copy through both steps, at the quality chosen last.
  EXPECT_EQ(Read(m_work / "out" / "dubanner.jpg"), Recoloured("dubanner.jpg", {{100, 60}, {150, 0}}, 80));
  // The button was ticked only after the hue step, so its first pass changes neither hue nor
  // brightness. The pass is still made, because the expected bytes come from two runs through the
  // Colorizer.
  EXPECT_EQ(Read(m_work / "out" / "duglobal.gif"), Recoloured("duglobal.gif", {{100, 0}, {150, 0}}, 80));
  // This picture was never ticked: the export must still include it, byte for byte as it is in the
  // cache.
  EXPECT_EQ(Read(m_work / "out" / "duvbutton.gif"), Read(win::NativePath(std::string(kCache) + "dusk\\duvbutton.gif")));
  EXPECT_FALSE(fs::exists(m_prefix.DriveC() / "tmp" / "Tinctoria")) << "the working copies go with the window";
}

// Status 2 goes with a line that is wrong in itself or names something the theme or list does not
// have; 3 goes with a script out of step with the windows, such as an unanswered message or an
// answer to nothing. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct ScriptCase {
  const char* name;
  const char* script;
  int status;
  const char* says;  // on standard error
};

class TinctoriaThemeEditScript : public TinctoriaThemeEdit, public testing::WithParamInterface<ScriptCase> {};

// The message is looked for as a part of standard error, so a case may give just the telling
// piece. The working copies must be gone after a failed script as well.
TEST_P(TinctoriaThemeEditScript, EndsWithItsStatusAndSaysWhy) {
  const ScriptCase& c = GetParam();
  const test_support::ProgramOutcome outcome = Play(c.script);
  EXPECT_EQ(outcome.status, c.status) << outcome.out << outcome.err;
  EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
  EXPECT_FALSE(fs::exists(m_prefix.DriveC() / "tmp" / "Tinctoria")) << "no working copy is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TinctoriaThemeEditScript,
    testing::Values(
        ScriptCase{"UnknownAction", "select none\n\nfrobnicate 3\n", 2,
                   "line 3 (\"frobnicate 3\"): unknown action \"frobnicate\""},
        ScriptCase{"SliderOutOfRange", "hue 200\n", 2, "line 1 (\"hue 200\"): hue goes from -180 to 180"},
        ScriptCase{"BadSelect", "select some\n", 2, "\"select\" takes all, none, active or normal"},
        ScriptCase{"TickedAlready", "tick active/nav-banner-image\n", 2,
                   "line 1 (\"tick active/nav-banner-image\"): active/nav-banner-image is ticked already"},
        ScriptCase{"NoSuchElement", "untick active/separator-image\n", 2, "the theme has no element"},
        ScriptCase{"NoSuchTheme", "theme Autumn Leaves\n", 2, "the theme list has no \"Autumn Leaves\""},
        ScriptCase{"NoticeUnanswered", "select none\ntick active/list-image-1\nstate\n", 3,
                   "window \"Theme Tinctoria\" (frmPromptDuplicate) came up with no line for it, but line 3 "
                   "(\"state\") follows"},
        ScriptCase{"AnswerForNothing", "select none\nanswer ok\nstate\n", 3,
                   "line 2 (\"answer ok\") answers nothing: no message box or window is up"},
        ScriptCase{"WrongAnswer", "select none\nbrightness 120\nanswer yes\n", 3,
                   "line 3 (\"answer yes\") does not fit the message box \"Theme Tinctoria\""},
        ScriptCase{"ModifiedAtTheEnd", "select none\ntick global/top-bar-button\nhue 40\n", 3,
                   "message box \"Theme Tinctoria\": Theme \"Dusk\" modified. came up with no line for it at the "
                   "end of the script"},
        ScriptCase{"UndoBeforeAnyCommit", "undo\n", 3, "the user cannot click frmThemeTinctoria.cmdUndo"},
        ScriptCase{"ApplyWhatever", "save-as\napply maybe\n", 2, "line 2 (\"apply maybe\"): \"apply\" takes yes or no"},
        ScriptCase{"DialogLineWithoutTheDialog", "theme Harbour\nname mine\nstate\n", 3,
                   "line 2 (\"name mine\") answers nothing"},
        ScriptCase{"RefusalUnanswered", "theme Harbour\nhue 40\nsave-as\nname con\nok\n", 3,
                   "message box \"Theme Tinctoria\": Theme name must be a valid file name. came up with no line"}),
    [](const testing::TestParamInfo<ScriptCase>& param) { return std::string(param.param.name); });

TEST_F(TinctoriaThemeEdit, NothingTickedIsAnsweredAndTheModifiedQuestionAtTheEndToo) {
  const test_support::ProgramOutcome outcome = Play(
      "select none\n"
      "brightness 120\n"
      "answer ok\n"
      "theme Harbour\n"
      "untick normal/nav-banner-image\n"
      "saturation 40\n"
      "answer cancel\n"
      "answer no\n");
  // The ending's question is cancelled, which keeps the window open; the last line then answers
  // nothing.
  EXPECT_EQ(outcome.status, 3) << outcome.out << outcome.err;
  EXPECT_NE(outcome.out.find("message box \"Theme Tinctoria\" information\n  | No theme elements have been selected. "
                             "Please select one or more elements to process.\n  buttons: OK\n  answer: ok\n"),
            std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("  answer: cancel\n"), std::string::npos);
  EXPECT_NE(outcome.err.find("line 8 (\"answer no\") answers nothing"), std::string::npos) << outcome.err;
}

TEST_F(TinctoriaThemeEdit, LogLinesGoToStandardErrorWhenAsked) {
  const test_support::ProgramOutcome outcome = Play("select none\n", {"--log"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("TT started\n"), std::string::npos);
  EXPECT_NE(outcome.err.find("Deselecting all theme elements...\n"), std::string::npos);
  EXPECT_NE(outcome.err.find("Unloading TT\n"), std::string::npos);
  // The same script without the option must leave standard error empty, which shows that the log
  // lines come from --log alone.
  EXPECT_EQ(Play("select none\n").err, "");
}

// Without a screen no help viewer is started (it would only say that it needs a display): the
// help file it would show is printed, and the session goes on.
TEST_F(TinctoriaThemeEdit, HelpIsPrintedAndTheSessionGoesOn) {
  const test_support::ProgramOutcome outcome = Play("help\nselect none\nstate\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::size_t help = outcome.out.find("help \"");
  // Fatal, since substr throws when it is given npos as its start.
  ASSERT_NE(help, std::string::npos) << outcome.out;
  // Cuts out the one line without its newline, so that ends_with can test the closing quote.
  const std::string line = outcome.out.substr(help, outcome.out.find('\n', help) - help);
  EXPECT_TRUE(line.ends_with("\\tinctoria.hlp\"")) << line;
  // Searching from the help line onwards proves the order: the state was printed after the help,
  // not before it.
  EXPECT_NE(outcome.out.find("modified no\n", help), std::string::npos) << outcome.out;
  EXPECT_EQ(outcome.err, "");
}

TEST_F(TinctoriaThemeEdit, TheScriptCanComeOnStandardInput) {
  test_support::WriteNativeFile(m_work / "piped.txt", "select none\nstate\n");
  // The shell is there for the redirection. The inner quotes keep an executable path with spaces
  // in one piece, and exec puts the program in the shell's place, so the status is its own.
  const test_support::ProgramOutcome outcome = test_support::RunProgram(
      "/bin/sh", {"-c", std::string("exec \"") + TINCTORIA_EXECUTABLE + "\" theme edit --script - < piped.txt"},
      m_work);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("global/background-image\tduback.jpg\t8\t0\nundo 0\nredo 0\nmodified no\n"),
            std::string::npos)
      << outcome.out;
}

// The program inherits this process's environment, so the variables are cleared here.
// QT_QPA_PLATFORM goes too, because it can select a Qt platform that needs no display, such as
// offscreen.
TEST_F(TinctoriaThemeEdit, WithoutADisplayTheWindowSaysSo) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("QT_QPA_PLATFORM");
  const test_support::ProgramOutcome outcome = Run({"theme", "edit"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("needs a display"), std::string::npos) << outcome.err;
}

// Goes from a folder of loose files through install to the editor, each in its own process, so the
// editor can know the theme only from what the install left on disk.
TEST_F(TinctoriaThemeEdit, AnInstalledThemeAppliedToTheWebIsListedByTheEditor) {
  // A theme folder without descriptor files.
  const fs::path theme = m_work / "Autumn";
  fs::create_directories(theme);
  for (const char* file : {"graph0.css", "graph1.css", "theme.css", "mebanner.gif", "mebullet.gif", "meback.gif"})
    fs::copy_file(fs::path(TINCTORIA_SAMPLES_FOLDER) / "themes" / "meadow" / file, theme / file);
  const test_support::ProgramOutcome installed = Run({"theme", "install", "Autumn", "--apply-to-web"});
  ASSERT_EQ(installed.status, 0) << installed.err;
  const std::string inf = Read(win::NativePath(std::string(kUserThemes) + "Autumn\\Autumn.inf"));
  // The title was given nowhere: it is taken from the folder's name.
  EXPECT_NE(inf.find("title=Autumn"), std::string::npos);
  EXPECT_TRUE(win::FileExists(std::string(kUserThemes) + "Autumn\\Autumn.elm"));
  EXPECT_TRUE(win::FileExists(std::string(kCache) + "Autumn\\mebanner.gif")) << "FrontPage's cache holds it";

  const test_support::ProgramOutcome session = Play("theme Autumn\nstate\n");
  ASSERT_EQ(session.status, 0) << session.err;
  EXPECT_NE(session.out.find("active/nav-banner-image\tmebanner.gif\t1\t1\n"), std::string::npos) << session.out;

  // Installing the same name twice is refused with status 1 and does not replace the theme.
  const test_support::ProgramOutcome again = Run({"theme", "install", "Autumn"});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("a theme named \"Autumn\" is installed already"), std::string::npos) << again.err;
}

TEST_F(TinctoriaThemeEdit, AFolderThatIsNoThemeIsRefusedAndNothingIsInstalled) {
  fs::create_directories(m_work / "Pictures");
  // The folder exists and holds a picture, so the refusal concerns its contents; a folder that
  // does not exist is tried at the end and gives status 1 too.
  test_support::WriteNativeFile(m_work / "Pictures" / "a.gif", "GIF89a");
  const test_support::ProgramOutcome outcome = Run({"theme", "install", "Pictures", "--shared"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("is not a theme folder"), std::string::npos) << outcome.err;
  EXPECT_FALSE(win::FolderExists(std::string(kUserThemes) + "Pictures"));
  EXPECT_EQ(Run({"theme", "install", "Nowhere"}).status, 1);
}

// Save As through its dialog: a refusal answered, the name put right; the window closes saved,
// and the new theme is listed as the web's.
TEST_F(TinctoriaThemeEdit, SaveAsIsPlayedThroughItsDialogAndTheNewThemeIsListed) {
  // The name " Dusk" clashes with the folder dusk despite its capital and extra space. After the
  // refusal is answered the dialog is still up with its title kept, so only the name is given
  // again. The double space inside the title must survive into the list.
  const test_support::ProgramOutcome outcome = Play(
      "hue 60\n"
      "ok\n"  // the JPEG quality dialog takes its default
      "save-as\n"
      "name  Dusk\n"
      "title Dusk at  sea\n"
      "ok\n"
      "answer ok\n"
      "name dusk sea\n"
      "apply yes\n"
      "ok\n");
  ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
  // The dialog proposes the current theme's name and title with a 2 added, and applying to the
  // entire web is ticked from the start.
  EXPECT_NE(
      outcome.out.find("window \"Save Theme As...\" (frmSaveAs)\n  | Enter new theme details:\n  | \n"
                       "  | Theme name:\n  | [dusk2]\n  | Theme title:\n  | [Dusk2]\n  | [x] Apply to entire web\n"
                       "  buttons: Save, Cancel\n"),
      std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("  | This theme name is being used by another theme. Please specify another name.\n"),
            std::string::npos);
  const test_support::ProgramOutcome listed = Run({"theme", "list"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  // The columns are folder name, title, shared or user, read-only, and use in the web: web, page
  // or a dash. The whole output is compared, so order matters, with the shared themes first, and
  // one extra theme in the prefix would fail this.
  EXPECT_EQ(listed.out,
            "harbour\tHarbour\tshared\tno\t-\n"
            "meadow\tMeadow\tshared\tno\tpage\n"
            "dusk\tDusk\tuser\tno\tpage\n"
            "dusk sea\tDusk at  sea\tuser\tno\tweb\n");
}

// The two "answer no" lines meet different questions: the first declines the overwrite, the second
// declines saving when the script ends. State between them shows that the change is still pending.
TEST_F(TinctoriaThemeEdit, SaveAnsweredNoAtTheWarningKeepsTheWindowAndItsQuestion) {
  const test_support::ProgramOutcome outcome = Play(
      "theme Harbour\n"
      "hue 60\n"
      "save\n"
      "answer no\n"
      "state\n"
      "answer no\n");
  ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
  EXPECT_NE(outcome.out.find("  | Are you sure you want to overwrite the current theme ?\n  buttons: Yes, No\n"),
            std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("modified yes\n"), std::string::npos);
}

TEST_F(TinctoriaThemeEdit, ThemeListNamesEachThemeFolderWithoutAWebToo) {
  // This descriptor has no title, which must give an empty second column and not drop the theme;
  // readonly=TRUE gives the yes in the fourth.
  test_support::WriteNativeFile(win::NativePath(std::string(kUserThemes) + "plain") / "plain.inf",
                                "[info]\r\nreadonly=TRUE\r\n");
  fs::create_directories(m_work / "empty web");
  const test_support::ProgramOutcome listed = Run({"theme", "list", "--web", "empty web"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  // With an empty web every theme has a dash in the last column, including meadow and dusk, which
  // the default web uses on a page.
  EXPECT_EQ(listed.out,
            "harbour\tHarbour\tshared\tno\t-\n"
            "meadow\tMeadow\tshared\tno\t-\n"
            "dusk\tDusk\tuser\tno\t-\n"
            "plain\t\tuser\tyes\t-\n");
  // An unknown option is a usage error with status 2, unlike the status 1 of a refused install.
  EXPECT_EQ(Run({"theme", "list", "--colour"}).status, 2);
}

}  // namespace
