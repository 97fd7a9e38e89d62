// tinctoria theme recolour and theme export over a ready prefix: what they write is what the theme
// editor's window writes for the same actions, and what they cannot answer ends the run with
// nothing written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "progress_display.h"
#include "ready_prefix_test.h"
#include "run_program.h"
#include "scoped_prefix.h"
#include "shared/settings.h"

namespace {

namespace fs = std::filesystem;

// Runs the theme verbs with the work folder as current directory and judges them by exit status,
// printed text and the files they leave. The main proof is a comparison: a verb's result is
// exported to one folder, a scripted window session exports its own to another, and both are read
// into maps and compared. Sessions played through PlayWindow need the Splash and QuickReference
// settings at 0 first, since their scripts hold no lines for those two windows. Output drawn on a
// terminal is split at its carriage returns and checked drawing by drawing.
class TinctoriaThemeBatch : public ReadyPrefixTest {
 protected:
  test_support::ProgramOutcome Run(const std::vector<std::string>& arguments) const {
    return test_support::RunProgram(TINCTORIA_EXECUTABLE, arguments, m_work);
  }
  // The width matters to the caller: a test that predicts the bar must pass the same number of
  // columns to BarLine. Text that Run delivers in err, such as the overwrite question, is looked
  // for in out after a terminal run.
  test_support::ProgramOutcome RunOnTerminal(const std::vector<std::string>& arguments, int columns) const {
    return test_support::RunProgramOnTerminal(TINCTORIA_EXECUTABLE, arguments, m_work, columns);
  }
  // Each call overwrites session.txt, so a test can play several sessions one after another. The
  // script is named by a relative path, which works because Run starts the program in m_work.
  test_support::ProgramOutcome PlayWindow(const std::string& script) const {
    test_support::WriteNativeFile(m_work / "session.txt", script);
    return Run({"theme", "edit", "--script", "session.txt"});
  }

  // Every file of a folder by name.
  std::map<std::string, std::string> Files(const std::string& folder) const {
    // Keyed by file name, so the order in which the folder is listed cannot matter, and a missing
    // or extra file makes two maps unequal just as a changed byte does. A folder that does not
    // exist makes the iterator throw, which fails the test.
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
  // Not on a terminal: plain lines, the stages and each element as the pass starts on it.
  EXPECT_EQ(recoloured.out,
            "recolouring theme dusk\n"
            "rebuilding 1/2 active/nav-banner-image\n"
            "rebuilding 2/2 global/top-bar-button\n"
            "saved theme dusk2\n");
  // Left as the verbs found them: a person sees the card at the next opening.
  EXPECT_EQ(modSharedCode::ReadSetting("Theme Tinctoria", "Window", "QuickReference", "1"), "1");

  // With --quiet even the stage lines of an export are left out, so the output must be empty, not
  // merely short.
  const test_support::ProgramOutcome exported = Run({"theme", "export", "dusk2", "verb", "--quiet"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "");

  // From here the window is played by script, and the script starts straight with its actions.
  // With either setting left on, the first line would meet a window it does not answer.
  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Splash", "0");
  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "QuickReference", "0");
  // The window opens with its elements ticked, hence select none before the two ticks. A dragged
  // slider does not ask for the JPEG quality, so hue and brightness form one step and the single
  // quality line answers for both. The last line answers the question whether to save the changes,
  // which close brings up.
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
  // Keeps the comparison below from passing on two empty maps, should the session have exported no
  // picture.
  ASSERT_TRUE(byWindow.contains("dubanner.jpg"));
  // The pictures are the window's; the descriptors carry the new name and title.
  for (auto* files : {&byVerb, &byWindow})
    std::erase_if(*files,
                  [](const auto& file) { return !file.first.ends_with(".gif") && !file.first.ends_with(".jpg"); });
  // By now both maps hold only .gif and .jpg files, so a picture present on one side alone fails
  // here too.
  EXPECT_EQ(byVerb, byWindow);

  // The original is untouched, as an export of it shows.
  ASSERT_EQ(Run({"theme", "export", "Dusk", "original"}).status, 0);
  // No answer line follows close, because a session without changes asks nothing.
  ASSERT_EQ(PlayWindow("export unchanged\nclose\n").status, 0);
  EXPECT_EQ(Files("original"), Files("unchanged"));
  // Shows that the recolouring really altered the banner. Without it, a verb and a window that
  // both left the pictures alone would agree in every check above.
  EXPECT_NE(Files("original").at("dubanner.jpg"), Files("verb").at("dubanner.jpg"));
}

// Three exports of the same theme tell the story: one before, one after the refused save, which
// must equal the first, and one after the confirmed save, which must differ.
TEST_F(TinctoriaThemeBatch, SaveOverwritesOnlyWithYes) {
  ASSERT_EQ(Run({"theme", "export", "dusk", "before"}).status, 0);

  // Without --yes the overwrite warning has nobody to answer it, and the run ends with status 3,
  // the status for a question left open, with the question itself on standard error.
  const test_support::ProgramOutcome refused = Run({"theme", "recolour", "dusk", "--hue", "30", "--save"});
  EXPECT_EQ(refused.status, 3) << refused.err;
  EXPECT_NE(refused.err.find("Are you sure you want to overwrite the current theme ?"), std::string::npos)
      << refused.err;
  ASSERT_EQ(Run({"theme", "export", "dusk", "refused"}).status, 0);
  EXPECT_EQ(Files("refused"), Files("before")) << "nothing written";

  const test_support::ProgramOutcome saved = Run({"theme", "recolour", "dusk", "--hue", "30", "--save", "--yes"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  ASSERT_EQ(Run({"theme", "export", "dusk", "after"}).status, 0);
  // No --elements was given, so the pass is not confined to a group and reaches the global picture
  // as well.
  EXPECT_NE(Files("after").at("duglobal.gif"), Files("before").at("duglobal.gif"));
}

// One command line that must be turned down, with what the caller gets to see.
struct RefusalCase {
  // Becomes the last part of the test's name, so it must be unique in the list and made of
  // letters, digits and underscores only.
  const char* name;
  // What follows the word theme, which the test puts in front.
  std::vector<std::string> arguments;
  // In these cases 2 stands for a request that cannot be carried out as written, and 1 for a
  // failure met while carrying it out.
  int status;
  // A part of the expected message, searched for anywhere in standard error, so a case can give as
  // little as one telling word.
  const char* says;
};

// Joins the fixture's Run with googletest's parameter access, so each RefusalCase runs as a test
// of its own with its own set-up.
class TinctoriaThemeBatchRefusal : public TinctoriaThemeBatch, public testing::WithParamInterface<RefusalCase> {};

// Besides status and message, each case checks that the working folder under C:\tmp is gone,
// whether the run was turned down early or failed later on.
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
        RefusalCase{"UnknownTheme", {"recolour", "nowhere", "--save"}, 2, "there is no theme \"nowhere\""},
        RefusalCase{"VariantsOfNoTheme",
                    {"variants", "nowhere", "--hue", "0:10:10", "--out", "v"},
                    2,
                    "there is no theme \"nowhere\""},
        // The save-as dialog's refusal is the window's report of a failure, not a question.
        RefusalCase{"NameInUse",
                    {"recolour", "dusk", "--hue", "9", "--save-as", "harbour"},
                    1,
                    "tinctoria: This theme name is being used by another theme. Please specify another name.\n"},
        RefusalCase{"NoSave", {"recolour", "dusk", "--hue", "9"}, 2, "either --save or --save-as NEW-NAME"},
        RefusalCase{"BothSaves", {"recolour", "dusk", "--save", "--save-as", "x"}, 2, "either --save or --save-as"},
        RefusalCase{"HueOutOfRange", {"recolour", "dusk", "--hue", "999", "--save"}, 2, "hue"},
        RefusalCase{"TitleWithoutSaveAs", {"recolour", "dusk", "--save", "--title", "T"}, 2, "--title goes with"},
        RefusalCase{"ExportOfNoTheme", {"export", "nowhere", "out"}, 2, "there is no theme \"nowhere\""},
        RefusalCase{"ExportWithoutFolder", {"export", "dusk"}, 2, "NAME and FOLDER are needed"},
        RefusalCase{"NoWeb", {"recolour", "dusk", "--save", "--web", "C:\\nowhere"}, 1, "there is no web in"}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

}  // namespace

namespace {

// The range 0:60:60 goes from 0 to 60 in steps of 60 and so gives two variants, hue-0 and hue-60,
// both at brightness 110. The second is the one the window session reproduces.
TEST_F(TinctoriaThemeBatch, VariantsAreTheWindowsRecolouringsWithTheirPreviewsOnOneSheet) {
  const test_support::ProgramOutcome made =
      Run({"theme", "variants", "dusk", "--hue", "0:60:60", "--brightness", "110", "--out", "sheet", "--quiet"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "");

  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Splash", "0");
  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "QuickReference", "0");
  // The verb was given no --quality, so the session takes the quality dialog's default with ok.
  // Any other answer could make the JPEG files differ.
  const test_support::ProgramOutcome played =
      PlayWindow("drag hue 60\nbrightness 110\nok\nexport window\nclose\nanswer no\n");
  ASSERT_EQ(played.status, 0) << played.out << played.err;
  // Here whole folders are compared, descriptors included, because neither side renames the theme.
  EXPECT_EQ(Files("sheet/hue-60/dusk"), Files("window"));
  // The two differ in hue alone, so equal banners would mean that the range was ignored.
  EXPECT_NE(Files("sheet/hue-0/dusk").at("dubanner.jpg"), Files("window").at("dubanner.jpg"));
  // The preview refers to its pictures relative to its own folder, so each variant's page shows
  // that variant's files.
  EXPECT_NE(test_support::ReadNativeFile(m_work / "sheet" / "hue-60" / "Theme.htm").find("dusk/dubanner.jpg"),
            std::string::npos);

  const std::string sheet = test_support::ReadNativeFile(m_work / "sheet" / "index.html");
  // The variants stand on the sheet in the order of the range. If hue-60 were missing, find would
  // return npos, the largest value, and this check would still pass, so the next one looks for it
  // separately.
  EXPECT_LT(sheet.find("<iframe src=\"hue-0/Theme.htm\">"), sheet.find("<iframe src=\"hue-60/Theme.htm\">"));
  EXPECT_NE(sheet.find("<iframe src=\"hue-60/Theme.htm\">"), std::string::npos) << sheet;
  EXPECT_FALSE(fs::exists(m_prefix.DriveC() / "tmp" / "Tinctoria"));
}

// The four ranges fail in different ways: one runs downwards, one has a step of 0 and would never
// arrive, one lacks its step, and one ends outside the slider's range.
TEST_F(TinctoriaThemeBatch, VariantsRefuseAHueRangeThatIsNone) {
  for (const char* hues : {"60:0:10", "0:60:0", "0:60", "0:999:10"}) {
    const test_support::ProgramOutcome outcome = Run({"theme", "variants", "dusk", "--hue", hues, "--out", "sheet"});
    EXPECT_EQ(outcome.status, 2) << hues;
    EXPECT_NE(outcome.err.find("--hue takes FROM:TO:STEP"), std::string::npos) << outcome.err;
  }
  // Checked once after the loop, which is enough: if a refused range had created the folder, it
  // would still be there.
  EXPECT_FALSE(fs::exists(m_work / "sheet"));
}

// The elements a run not on a terminal names, "rebuilding K/N KEY" a line, as {K - 1, N, KEY}.
struct Rebuilding {
  // Elements finished before this one starts, so 0 for the first. The printed line counts from 1.
  int rebuilt;
  int count;
  std::string key;
};
// For example, "rebuilding 2/8 active/list-image-1" becomes {1, 8, "active/list-image-1"}. Lines
// of another form, such as the stage lines, are passed over.
std::vector<Rebuilding> RebuildingLines(const std::string& out) {
  std::vector<Rebuilding> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    Rebuilding element;
    char key[200] = {};
    // The width 199 leaves room in key for the closing null. A result other than 3 means that the
    // line is not a progress line.
    if (std::sscanf(line.c_str(), "rebuilding %d/%d %199s", &element.rebuilt, &element.count, key) != 3) continue;
    // Turns the printed position into the number already finished, which is what BarLine is given
    // for the same moment.
    --element.rebuilt;
    element.key = key;
    lines.push_back(element);
  }
  return lines;
}

// What a terminal shows between two stage lines: each drawing of the bar line after its carriage
// return, its padding taken off, and the blanks that clear it.
std::vector<std::string> Drawings(const std::string& between) {
  std::vector<std::string> drawings;
  std::istringstream in(between);
  // For example, "\raa  \rbb\r    \r" splits into an empty piece, "aa  ", "bb" and four blanks,
  // and comes back as aa, bb, (cleared).
  for (std::string piece; std::getline(in, piece, '\r');) {
    // A return at the very start, or two in a row, leaves an empty piece that draws nothing.
    if (piece.empty()) continue;
    // Must come before the trimming below, which would reduce a piece of blanks to an empty string
    // and lose the clearing.
    if (piece.find_first_not_of(' ') == std::string::npos) {
      drawings.push_back("(cleared)");
      continue;
    }
    // A character other than a blank is certain to be found here, so only the padding behind it is
    // cut off.
    piece.erase(piece.find_last_not_of(' ') + 1);
    drawings.push_back(piece);
  }
  return drawings;
}

TEST_F(TinctoriaThemeBatch, OnATerminalThePassIsOneBarLineRedrawnInPlaceAndClearedAfter) {
  // The list stops at --save-as on purpose: each run appends its own theme name, and the two are
  // otherwise the same command.
  const std::vector<std::string> recolour = {"theme", "recolour", "dusk",      "--elements", "active/*",
                                             "--hue", "30",       "--quality", "80",         "--save-as"};
  std::vector<std::string> plainly = recolour;
  plainly.push_back("plain");
  const test_support::ProgramOutcome plain = Run(plainly);
  ASSERT_EQ(plain.status, 0) << plain.err;
  // The plain run supplies the keys and their order, from which the drawings of the terminal run
  // are worked out.
  const std::vector<Rebuilding> elements = RebuildingLines(plain.out);
  // The pattern ticks the active elements, and the normal ones that share their pictures.
  ASSERT_EQ(elements.size(), 8u) << plain.out;

  std::vector<std::string> onTerminal = recolour;
  onTerminal.push_back("shown");
  const test_support::ProgramOutcome shown = RunOnTerminal(onTerminal, 60);
  ASSERT_EQ(shown.status, 0) << shown.out;
  EXPECT_EQ(shown.out.find('\x1b'), std::string::npos) << "no escape sequences";
  const std::string first = "recolouring theme dusk\n";
  const std::string last = "saved theme shown\n";
  ASSERT_TRUE(shown.out.starts_with(first)) << shown.out;
  ASSERT_TRUE(shown.out.ends_with(last)) << shown.out;
  // The first line break after the opening stage line must be the very last character, the one
  // that ends the closing line. A break anywhere in between would belong to the pass.
  EXPECT_EQ(shown.out.find('\n', first.size()), shown.out.size() - 1) << "the pass draws no line of its own";

  std::vector<std::string> expected;
  // One drawing is expected as each element starts, with the count finished so far. No drawing of
  // a full bar follows the last one, only the clearing.
  for (const Rebuilding& element : elements)
    expected.push_back(tinctoria_cli::ProgressDisplay::BarLine(element.rebuilt, element.count, element.key, 60));
  expected.push_back("(cleared)");
  EXPECT_EQ(Drawings(shown.out.substr(first.size(), shown.out.size() - first.size() - last.size())), expected);
  // A line that filled all 60 columns could wrap, and a carriage return would then go back only to
  // the start of the second row.
  for (const std::string& drawing : expected) EXPECT_LT(drawing.size(), 60u) << drawing;
  // The two runs made the same theme.
  ASSERT_EQ(Run({"theme", "export", "plain", "plain"}).status, 0);
  ASSERT_EQ(Run({"theme", "export", "shown", "shown"}).status, 0);
  std::map<std::string, std::string> plainFiles = Files("plain");
  std::map<std::string, std::string> shownFiles = Files("shown");
  // The descriptor is named after its theme, so this file differs between the two by design.
  plainFiles.erase("plain.inf");
  shownFiles.erase("shown.inf");
  EXPECT_EQ(plainFiles, shownFiles);
}

// Status 3 is right here: --save comes without --yes, so the run ends at the overwrite warning,
// after the pass and its log lines.
TEST_F(TinctoriaThemeBatch, OnATerminalLogLinesAndQuestionsNeverLandOnTheBarLine) {
  // --log writes a line for each element while the bar is up; the overwrite warning comes after.
  const test_support::ProgramOutcome shown =
      RunOnTerminal({"theme", "recolour", "dusk", "--hue", "30", "--quality", "80", "--save", "--log"}, 100);
  EXPECT_EQ(shown.status, 3) << shown.out;
  EXPECT_NE(shown.out.find("  active/nav-banner-image (dubanner.jpg)..."), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("Are you sure you want to overwrite the current theme ?"), std::string::npos);
  std::istringstream pieces(shown.out);
  // A piece that opens with a bracket is a drawing of the bar. A line break inside it would mean
  // that other text was written behind the bar before it was cleared.
  for (std::string piece; std::getline(pieces, piece, '\r');)
    EXPECT_FALSE(piece.starts_with("[") && piece.find('\n') != std::string::npos) << "on the bar line: " << piece;
}

// The whole output must be empty, so a stray carriage return or the blanks that clear a bar would
// fail this as well.
TEST_F(TinctoriaThemeBatch, QuietSaysNothingOnATerminalEither) {
  const test_support::ProgramOutcome shown =
      RunOnTerminal({"theme", "recolour", "dusk", "--hue", "30", "--save-as", "quiet", "--quiet"}, 80);
  EXPECT_EQ(shown.status, 0) << shown.out;
  EXPECT_EQ(shown.out, "");
}

TEST_F(TinctoriaThemeBatch, VariantsOnATerminalCountTheVariantsAndBarEachPass) {
  const test_support::ProgramOutcome shown =
      RunOnTerminal({"theme", "variants", "dusk", "--hue", "30:60:30", "--out", "sheet"}, 80);
  ASSERT_EQ(shown.status, 0) << shown.out;
  // The second and third stage lines begin with the carriage return left by clearing the bar of
  // the pass before. The first has no bar ahead of it.
  const std::vector<std::string> stages = {"variant 1/2 hue-30\n", "\rvariant 2/2 hue-60\n",
                                           "\rcontact sheet sheet/index.html\n"};
  std::vector<std::size_t> at;
  for (const std::string& stage : stages) at.push_back(shown.out.find(stage));
  // The positions are asserted before the loop, because its substr arithmetic relies on all three
  // having been found.
  ASSERT_EQ(at[0], 0u) << shown.out;
  ASSERT_NE(at[1], std::string::npos) << shown.out;
  ASSERT_NE(at[2], std::string::npos) << shown.out;
  EXPECT_TRUE(shown.out.ends_with(stages[2]));
  for (std::size_t pass = 0; pass < 2; ++pass) {
    // What a pass drew lies between the end of its own stage line and the start of the next one.
    const std::size_t from = at[pass] + stages[pass].size();
    const std::vector<std::string> drawings = Drawings(shown.out.substr(from, at[pass + 1] - from));
    // At least one bar and its clearing. The exact number depends on the theme's elements, which
    // this test leaves open.
    ASSERT_GE(drawings.size(), 2u) << "pass " << pass;
    EXPECT_TRUE(drawings.front().starts_with("[---")) << drawings.front();
    EXPECT_EQ(drawings.back(), "(cleared)");
  }
}

// A theme saved as a new one without "Apply to entire web" is installed, but the web does not use
// it, so the theme editor's list does not have it.
TEST_F(TinctoriaThemeBatch, ExportUnpacksAnInstalledThemeTheWebDoesNotUse) {
  const test_support::ProgramOutcome saved = Run(
      {"theme", "recolour", "dusk", "--hue", "60", "--quality", "90", "--save-as", "dusk60", "--title", "Dusk Sixty"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  const test_support::ProgramOutcome listed = Run({"theme", "list"});
  // The last column, which tells where the web uses the theme, holds a dash: installed but not
  // used.
  EXPECT_NE(listed.out.find("dusk60\tDusk Sixty\tuser\tno\t-\n"), std::string::npos) << listed.out;

  const test_support::ProgramOutcome exported = Run({"theme", "export", "dusk60", "byName"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "exporting theme dusk60\nexported theme dusk60 into byName\n");
  // The same theme is asked for by its title this time, and must give the same files as by its
  // folder name.
  ASSERT_EQ(Run({"theme", "export", "Dusk Sixty", "byTitle", "--quiet"}).status, 0);
  EXPECT_EQ(Files("byTitle"), Files("byName"));
  EXPECT_NE(Files("byName").at("dusk60.inf").find("title=Dusk Sixty"), std::string::npos);

  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Splash", "0");
  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "QuickReference", "0");
  // Repeats on Dusk what made dusk60: each element ticked, hue 60, quality 90. The window cannot
  // open dusk60 itself.
  const test_support::ProgramOutcome played =
      PlayWindow("theme Dusk\nselect all\nhue 60\nquality 90\nexport window\nclose\nanswer no\n");
  ASSERT_EQ(played.status, 0) << played.out << played.err;
  std::map<std::string, std::string> byVerb = Files("byName");
  std::map<std::string, std::string> byWindow = Files("window");
  // The descriptors carry different names and titles, so they are set aside and the remaining
  // files must match.
  byVerb.erase("dusk60.inf");
  byWindow.erase("dusk.inf");
  EXPECT_EQ(byVerb, byWindow);
}

// The window lists only the themes the web uses: the verbs that play it say so by the theme's
// name, before anything runs, and never name a script line nobody wrote.
TEST_F(TinctoriaThemeBatch, AnInstalledThemeTheWebDoesNotUseIsToldByNameWithWhatToDo) {
  ASSERT_EQ(Run({"theme", "recolour", "dusk", "--hue", "60", "--save-as", "dusk60", "--quiet"}).status, 0);
  // A snapshot to hold against a second export further down, which shows that neither refused verb
  // changed the theme.
  ASSERT_EQ(Run({"theme", "export", "dusk60", "before", "--quiet"}).status, 0);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"theme", "recolour", "dusk60", "--hue", "30", "--save", "--yes"},
        std::vector<std::string>{"theme", "variants", "dusk60", "--hue", "0:30:30", "--out", "sheet"}}) {
    const test_support::ProgramOutcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 2) << arguments[1];
    EXPECT_EQ(outcome.out, "") << "nothing ran";
    EXPECT_NE(outcome.err.find("the theme \"dusk60\" is installed, but the web in "), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("tinctoria theme install FOLDER/NEW-NAME --apply-to-web"), std::string::npos);
    // Errors of a played script quote their line number. The user of a verb wrote no script, so
    // such a number would mean nothing to them.
    EXPECT_EQ(outcome.err.find("line "), std::string::npos) << outcome.err;
  }
  EXPECT_FALSE(fs::exists(m_work / "sheet"));
  ASSERT_EQ(Run({"theme", "export", "dusk60", "after", "--quiet"}).status, 0);
  EXPECT_EQ(Files("after"), Files("before"));

  // What the message offers works: a copy installed for the web is recoloured.
  fs::create_directories(m_work / "copies");
  // An installed theme is named after the folder it comes from, so exporting into a folder called
  // dusk61 is what gives the copy its new name.
  ASSERT_EQ(Run({"theme", "export", "dusk60", "copies/dusk61", "--quiet"}).status, 0);
  ASSERT_EQ(Run({"theme", "install", "copies/dusk61", "--apply-to-web"}).status, 0);
  const test_support::ProgramOutcome copy = Run({"theme", "recolour", "dusk61", "--hue", "30", "--save", "--yes"});
  EXPECT_EQ(copy.status, 0) << copy.err;
}

// A theme that is installed but cannot be unpacked is a failure with status 1, unlike an unknown
// name, which gives 2.
TEST_F(TinctoriaThemeBatch, ExportOfADamagedPackageWritesNothing) {
  ASSERT_EQ(Run({"theme", "recolour", "dusk", "--hue", "60", "--save-as", "broken"}).status, 0);
  const fs::path package =
      m_prefix.DriveC() / "Documents and Settings/user/Application Data/Microsoft/Themes/broken/broken.elm";
  // Makes sure the damage below hits the package that the save produced, rather than creating a
  // new file at a wrong path.
  ASSERT_TRUE(fs::exists(package));
  // The replacement keeps a package's opening line but ends after its first entry, with no file
  // contents behind it.
  test_support::WriteNativeFile(package, "FrontPage Theme Elements 1.0\n2\ngraph0.css,10\n");
  const test_support::ProgramOutcome exported = Run({"theme", "export", "broken", "out"});
  EXPECT_EQ(exported.status, 1);
  EXPECT_NE(exported.err.find("cannot export the theme broken into out"), std::string::npos) << exported.err;
  // Not even an empty folder may remain, so the package has to be found wanting before the target
  // is created.
  EXPECT_FALSE(fs::exists(m_work / "out"));
}

}  // namespace
