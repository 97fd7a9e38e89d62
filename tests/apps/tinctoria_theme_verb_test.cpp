// tinctoria theme elements, as a script meets it: the rows on standard output, the log and the
// editor's messages on standard error, exit status 0, 1 or 2.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "run_program.h"
#include "scoped_prefix.h"

namespace {

namespace fs = std::filesystem;

// Each test builds its own prefix and looks for leftovers in two temporary folders, one on drive C
// and a native one. TMP and TMPDIR are set in the test's own process, for the programs it starts
// to inherit, and TearDown removes them without restoring earlier values.
class TinctoriaThemeVerb : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_work);
    fs::create_directories(m_temp);
    fs::create_directories(m_nativeTemp);
    ::setenv("TMP", m_temp.c_str(), 1);
    ::setenv("TMPDIR", m_nativeTemp.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("TMP");
    ::unsetenv("TMPDIR");
  }

  test_support::ProgramOutcome Run(const std::vector<std::string>& arguments) const {
    return test_support::RunProgram(TINCTORIA_EXECUTABLE, arguments, m_work);
  }
  // Does not make the folder itself. The tests pass folders that nothing has created yet, so it
  // leans on WriteNativeFile to make the parents.
  void PutTheme(const fs::path& folder, const std::map<std::string, std::string>& files) const {
    for (const auto& [name, bytes] : files) test_support::WriteNativeFile(folder / name, bytes);
  }

  // Has to stay the first member: the three paths below are initialised from it, in the order of
  // declaration.
  test_support::ScopedPrefix m_prefix;
  fs::path m_work = m_prefix.Folder() / "work";
  fs::path m_temp = m_prefix.DriveC() / "tmp";
  fs::path m_nativeTemp = m_prefix.Folder() / "native-tmp";
};

// Lists one level of a folder, sorted, since directory_iterator promises no order; expected lists
// must be sorted too.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The urls are written bare, in single quotes after a space, in double quotes and inside a style
// element. Banner.gif and banner.GIF both stand for banner.gif on disk, and missing.gif has no
// file, so it is the one reference that gives no row.
const std::map<std::string, std::string> kSmallTheme = {
    {"graph1.css", ".mstheme { nav-banner-image: url(Banner.gif); list-image-1: url( 'bullet.gif') }"},
    {"graph0.css", "<style>.mstheme { nav-banner-image: url(\"banner.GIF\") }</style>"},
    {"theme.css", "body { background-image: url(back.jpg) } .mstheme { top-bar-button: url(missing.gif) }"},
    {"banner.gif", "GIF89a"},
    {"bullet.gif", "GIF89a"},
    {"back.jpg", "JFIF"},
};

TEST_F(TinctoriaThemeVerb, PrintsKeyFileNameAndGroupOfEveryRow) {
  PutTheme(m_work / "small", kSmallTheme);
  // The group numbers the picture files in order of first use: Banner.gif opens 1, bullet.gif 2,
  // banner.GIF is the same file in other letters and gets 1 again, back.jpg opens 3. graph1.css
  // gives the active rows, graph0.css the normal ones and theme.css the global one.
  const std::string rows =
      "active/nav-banner-image\tBanner.gif\t1\nactive/list-image-1\tbullet.gif\t2\n"
      "normal/nav-banner-image\tbanner.GIF\t1\nglobal/background-image\tback.jpg\t3\n";
  // One folder as a relative name, with a slash at its end, as a native absolute path and on drive
  // Z; the rows may not depend on the spelling.
  for (const std::string& folder : {std::string("small"), std::string("small/"), (m_work / "small").string(),
                                    std::string("Z:") + (m_work / "small").string()}) {
    const test_support::ProgramOutcome outcome = Run({"theme", "elements", folder});
    EXPECT_EQ(outcome.status, 0) << folder << "\n" << outcome.err;
    EXPECT_EQ(outcome.out, rows) << folder;
    EXPECT_EQ(outcome.err, "") << folder;
  }
  // Its working copy goes again; a theme editor's copy in the same temporary folder stays.
  EXPECT_EQ(fs::directory_iterator(m_temp), fs::directory_iterator());
  EXPECT_EQ(fs::directory_iterator(m_nativeTemp), fs::directory_iterator());
}

TEST_F(TinctoriaThemeVerb, WindowsPathsOfThePrefixAreTaken) {
  PutTheme(m_prefix.DriveC() / "Themes" / "small", kSmallTheme);
  test_support::WriteNativeFile(m_temp / "Tinctoria" / "editing" / "abanner.gif", "the editor's work");
  // Drive C is a folder of the prefix, and letter case is ignored on the way down: THEMES\Small
  // finds Themes/small.
  const test_support::ProgramOutcome outcome = Run({"theme", "elements", "C:\\THEMES\\Small"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n')), "active/nav-banner-image\tBanner.gif\t1");
  EXPECT_EQ(test_support::ReadNativeFile(m_temp / "Tinctoria" / "editing" / "abanner.gif"), "the editor's work");
}

TEST_F(TinctoriaThemeVerb, LogOptionWritesTheOpeningsLogLines) {
  PutTheme(m_work / "small", kSmallTheme);
  const test_support::ProgramOutcome quiet = Run({"theme", "elements", "small"});
  EXPECT_EQ(quiet.err.find("[debug]"), std::string::npos);
  const test_support::ProgramOutcome logged = Run({"theme", "elements", "--log", "small"});
  EXPECT_EQ(logged.status, 0);
  EXPECT_EQ(logged.out, quiet.out);
  // missing.gif appears in the log although it gives no row. The line break pins where each line
  // stops, while the start of a text is not tied to the start of a line.
  for (const std::string line : {" Loading theme \"small\"\n", " Theme loaded.\n", "   Selector: body\n",
                                 "       file name: missing.gif\n", "         file not found\n"})
    EXPECT_NE(logged.err.find(line), std::string::npos) << line << "\n" << logged.err;
  EXPECT_TRUE(logged.err.starts_with("[debug] ")) << logged.err;
}

TEST_F(TinctoriaThemeVerb, MissingStylesheetIsSaidAndTheRestIsPrinted) {
  std::map<std::string, std::string> files = kSmallTheme;
  files.erase("graph0.css");
  PutTheme(m_work / "nograph0", files);
  const test_support::ProgramOutcome outcome = Run({"theme", "elements", "nograph0"});
  EXPECT_EQ(outcome.status, 0);
  // No graph0.css, no normal rows. The group of back.jpg is still 3, because graph1.css alone
  // already opens groups 1 and 2.
  EXPECT_EQ(outcome.out.find("normal/"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("global/background-image\tback.jpg\t3"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.err.find("Theme Tinctoria: Can't open file: "), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("graph0.css\nFile not found\n"), std::string::npos) << outcome.err;
}

TEST_F(TinctoriaThemeVerb, FoldersThatAreNotThemesFailWithStatusOne) {
  fs::create_directories(m_work / "empty");
  test_support::WriteNativeFile(m_work / "plain.txt", "not a folder");
  struct Case {
    std::string folder;
    std::string message;
  };
  // A folder without stylesheets has its own message; a name that does not exist and a plain file
  // share one. Each repeats the folder as it was given.
  const std::vector<Case> cases = {
      {"empty", "tinctoria: empty is not a theme folder: it has none of graph1.css, graph0.css and theme.css\n"},
      {"missing", "tinctoria: missing is not a folder\n"},
      {"plain.txt", "tinctoria: plain.txt is not a folder\n"},
  };
  for (const Case& c : cases) {
    const test_support::ProgramOutcome outcome = Run({"theme", "elements", c.folder});
    EXPECT_EQ(outcome.status, 1) << c.folder;
    EXPECT_EQ(outcome.out, "") << c.folder;
    EXPECT_EQ(outcome.err, c.message);
  }
}

TEST_F(TinctoriaThemeVerb, WrongArgumentsGiveTheUsageAndStatusTwo) {
  // In turn: no second word, an unknown one, no folder, two folders, an unknown option. None of x,
  // a and b exists, so status 2 in place of 1 shows that the arguments are judged before a folder
  // is looked for.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"theme"},
                                             {"theme", "rows", "x"},
                                             {"theme", "elements"},
                                             {"theme", "elements", "a", "b"},
                                             {"theme", "elements", "--verbose", "a"}}) {
    const test_support::ProgramOutcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 2) << arguments.back();
    EXPECT_NE(outcome.err.find("usage: tinctoria theme elements THEME-FOLDER [--log]"), std::string::npos)
        << outcome.err;
  }
}

TEST_F(TinctoriaThemeVerb, SampleThemesGiveTheirRows) {
  const fs::path samples = TINCTORIA_SAMPLES_FOLDER;
  const test_support::ProgramOutcome harbour = Run({"theme", "elements", (samples / "themes" / "harbour").string()});
  EXPECT_EQ(harbour.status, 0) << harbour.err;
  // One line break per row: 38 rows, the last in group 38, so no two of them share a file.
  EXPECT_EQ(std::count(harbour.out.begin(), harbour.out.end(), '\n'), 38);
  EXPECT_TRUE(harbour.out.ends_with("global/background-image\thback.gif\t38\n")) << harbour.out;

  const test_support::ProgramOutcome meadow = Run({"theme", "elements", (samples / "themes" / "meadow").string()});
  // Here files are shared: 21 rows, 8 groups. melink.gif keeps 7 from the active rows to the
  // global one, and MEBULLET.GIF falls in with mebullet.gif.
  EXPECT_EQ(meadow.out,
            "active/nav-banner-image\tmebanner.gif\t1\n"
            "active/navbutton-vert-normal\tmebutton.gif\t2\n"
            "active/navbutton-vert-pushed\tmebuttonp.gif\t3\n"
            "active/navbutton-horiz-normal\tMeButton.gif\t2\n"
            "active/navbutton-horiz-hovered\tmebuttonh.gif\t4\n"
            "active/navbutton-horiz-pushed\tmebuttonp.gif\t3\n"
            "active/list-image-1\tmebullet.gif\t5\n"
            "active/list-image-2\tmebullet.gif\t5\n"
            "active/list-image-3\tMEBULLET.GIF\t5\n"
            "active/separator-image\tmeruler.gif\t6\n"
            "active/navbutton-prev-normal\tmelink.gif\t7\n"
            "active/navbutton-home-normal\tmelink.gif\t7\n"
            "active/navbutton-next-normal\tmelink.gif\t7\n"
            "active/navbutton-up-normal\tmelink.gif\t7\n"
            "normal/nav-banner-image\tmebanner.gif\t1\n"
            "normal/navbutton-vert-normal\tmebutton.gif\t2\n"
            "normal/navbutton-horiz-normal\tmebutton.gif\t2\n"
            "normal/list-image-1\tmebullet.gif\t5\n"
            "normal/separator-image\tMERULER.gif\t6\n"
            "global/top-bar-button\tmelink.gif\t7\n"
            "global/background-image\tmeback.gif\t8\n");

  const test_support::ProgramOutcome dusk = Run({"theme", "elements", "--log", (samples / "themes" / "dusk").string()});
  EXPECT_NE(dusk.out.find("global/background-image\tduback.jpg\t"), std::string::npos) << dusk.out;
  EXPECT_NE(dusk.out.find("active/nav-banner-image\tdubanner.jpg\t1\n"), std::string::npos) << dusk.out;
  EXPECT_EQ(dusk.out.find("prev"), std::string::npos) << dusk.out;
  EXPECT_NE(dusk.err.find("    Attribute found: none\n"), std::string::npos);
}

TEST_F(TinctoriaThemeVerb, TheWorkingFolderIsNativeEvenWhenTheWindowsOneIsUnknown) {
  // No TMP or TEMP, and a user.reg that does not parse: no desktop to fall back on.
  ::unsetenv("TMP");
  ::unsetenv("TEMP");
  test_support::WriteNativeFile(m_prefix.Folder() / "user.reg", "not a registry file\n");
  // The program runs from a folder of its own, its module beside it, so that anything it left next
  // to itself would show in the listing below.
  const fs::path program = m_prefix.Folder() / "program";
  fs::create_directories(program);
  const std::string verbs = fs::path(TINCTORIA_VERBS_MODULE).filename();
  fs::copy_file(TINCTORIA_EXECUTABLE, program / "tinctoria");
  fs::copy_file(TINCTORIA_VERBS_MODULE, program / verbs);
  PutTheme(m_work / "small", kSmallTheme);
  const test_support::ProgramOutcome outcome =
      test_support::RunProgram(program / "tinctoria", {"theme", "elements", "small"}, m_work);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // Just the two copied files, so no working folder was left here. The list is in sorted order:
  // the module's name has to sort before tinctoria.
  EXPECT_EQ(Names(program), (std::vector<std::string>{verbs, "tinctoria"}));
  EXPECT_EQ(Names(m_nativeTemp), std::vector<std::string>{});
  EXPECT_EQ(test_support::ReadNativeFile(m_prefix.Folder() / "user.reg"), "not a registry file\n");
}

// The opening of a sample theme says more than a pipe holds: the run waits, its working folder
// made, until somebody reads. The folder's name holds the id of the process at work.
class InterruptedThemeVerb : public TinctoriaThemeVerb {
 protected:
  // Waits until the native temporary folder holds exactly one entry with the expected start, up to
  // 4000 times 5 ms, about 20 seconds. stoi stops at the first character that is no digit, so
  // tinctoria-cli-123.ab gives 123. After a timeout it returns 0, which callers must turn away
  // before they signal: kill with 0 would hit the test's own process group.
  int AwaitWorkingFolder() const {
    for (int i = 0; i < 4000; ++i) {
      const std::vector<std::string> names = Names(m_nativeTemp);
      if (names.size() == 1 && names[0].starts_with("tinctoria-cli-"))
        return std::stoi(names[0].substr(std::string("tinctoria-cli-").size()));
      ::usleep(5000);
    }
    ADD_FAILURE() << "no working folder";
    return 0;
  }
  const std::vector<std::string> m_arguments = {"theme", "elements", "--log",
                                                (fs::path(TINCTORIA_SAMPLES_FOLDER) / "themes" / "harbour").string()};
};

TEST_F(InterruptedThemeVerb, ASignalEndsTheRunWithoutItsWorkingFolder) {
  for (const int signal : {SIGINT, SIGTERM}) {
    test_support::StartedProgram run(TINCTORIA_EXECUTABLE, m_arguments, m_work);
    ASSERT_NE(AwaitWorkingFolder(), 0);
    ::kill(run.Pid(), signal);
    const int raw = run.Finish();
    // The run has to die of the signal itself, not exit with a number, so that whoever waits for
    // it sees the interruption.
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal) << signal << ": " << raw;
    EXPECT_EQ(Names(m_nativeTemp), std::vector<std::string>{}) << signal;
  }
  // The process at work killed outright, as the kernel kills one that takes too much memory.
  test_support::StartedProgram run(TINCTORIA_EXECUTABLE, m_arguments, m_work);
  // The signal goes to the process named by the folder, not to run.Pid(). SIGKILL leaves a process
  // no chance to clean up, so the folder can be gone only if another process removed it; Finish
  // still has to report SIGKILL.
  const int worker = AwaitWorkingFolder();
  ASSERT_NE(worker, 0);
  ::kill(worker, SIGKILL);
  const int raw = run.Finish();
  EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL) << raw;
  EXPECT_EQ(Names(m_nativeTemp), std::vector<std::string>{});
}

TEST_F(InterruptedThemeVerb, WorkingFoldersOfKilledRunsGoAtTheNextStart) {
  {
    // The negative number below sends SIGKILL to the whole process group led by the program, so
    // nobody in it is left to remove the folder. Finish waits for the end before the leftovers are
    // counted.
    test_support::StartedProgram run(TINCTORIA_EXECUTABLE, m_arguments, m_work);
    ASSERT_NE(AwaitWorkingFolder(), 0);
    ::kill(-run.Pid(), SIGKILL);
    run.Finish();
  }
  ASSERT_EQ(Names(m_nativeTemp).size(), 1u);
  // What is not the leftover of a process that is gone stays: a running one's, and names of others.
  const std::string running = "tinctoria-cli-" + std::to_string(::getpid()) + ".a1B2c3";
  // The second has a letter in its number and the third no number at all, so neither names a
  // process.
  std::vector<std::string> kept = {running, "tinctoria-cli-1x.abcdef", "tinctoria-cli-mine"};
  for (const std::string& name : kept) fs::create_directories(m_nativeTemp / name);
  test_support::WriteNativeFile(m_nativeTemp / "tinctoria-cli-999999999.abcdef", "a file of that name");
  kept.push_back("tinctoria-cli-999999999.abcdef");  // no such process, but a file is no folder of ours

  PutTheme(m_work / "small", kSmallTheme);
  EXPECT_EQ(Run({"theme", "elements", "small"}).status, 0);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Names(m_nativeTemp), kept);
}

}  // namespace
