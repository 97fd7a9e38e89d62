// tinctoria-setup makes a prefix in which the theme editor finds FrontPage: its program and
// themes folders, its theme cache with the themes of the sample web, its automation server
// while it runs, and the Colorizer.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "colorizer/colorizer_interface.h"
#include "com/create_object.h"
#include "com/dispatch.h"
#include "frontpage/running_frontpage.h"
#include "frontpage/theme_properties.h"
#include "registry_values.h"
#include "run_program.h"
#include "scoped_prefix.h"
#include "shared/RegKey.h"
#include "shared/path_utilities.h"
#include "theme_store/modFPOLE.h"
#include "win/files.h"
#include "win/paths.h"

namespace {

namespace fs = std::filesystem;

// A Windows path inside the prefix. The win functions take it as it is; native file calls need
// win::NativePath first.
constexpr const char* kWeb = "C:\\Documents and Settings\\user\\My Documents\\My Webs\\Sample";

// Runs the setup as a separate program on the test's prefix, then looks at the result from this
// process through the theme editor's own functions. Both sides have to agree on the prefix and on
// TMP, or the tests would look in other folders than the setup filled.
class TinctoriaSetup : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_work);
    // The native folder behind the C:\tmp that TMP names.
    fs::create_directories(m_prefix.DriveC() / "tmp");
    ::setenv("TMP", "C:\\tmp", 1);
  }
  void TearDown() override { ::unsetenv("TMP"); }

  // The caller's options come first and the samples and the Colorizer are added to each run, so a
  // test states only what is special to it.
  test_support::ProgramOutcome Run(std::vector<std::string> arguments = {}) const {
    arguments.insert(arguments.end(), {"--samples", TINCTORIA_SAMPLES_FOLDER, "--colorizer", TINCTORIA_COLORIZER});
    return test_support::RunProgram(TINCTORIA_SETUP_EXECUTABLE, arguments, m_work);
  }
  static std::string Read(const std::string& windowsPath) {
    return test_support::ReadNativeFile(win::NativePath(windowsPath));
  }

  test_support::ScopedPrefix m_prefix;
  // Built from m_prefix, so it has to stay declared after it.
  fs::path m_work = m_prefix.Folder() / "work";
};

TEST_F(TinctoriaSetup, ProbeFindsFrontPage2003ItsThemesItsCacheAndItsServer) {
  const test_support::ProgramOutcome outcome = Run();
  // Everything below reads what the setup installed, so a failed run ends the test here, with its
  // output shown.
  ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;

  // The version selects the folders: this one leads to OFFICE11 and Themes11, while 5.0.2.2623 in
  // the next test leads to Office10 and Themes.
  const std::string version = "6.0.2.5516";
  EXPECT_EQ(modFPOLE::GetFrontPageInstallFolder(version), "C:\\Program Files\\Microsoft Office\\OFFICE11\\");
  // True asks for the themes shared by all users, false for those of the current user.
  const std::string shared = modFPOLE::GetThemesFolder(version, true);
  const std::string user = modFPOLE::GetThemesFolder(version, false);
  EXPECT_EQ(shared, "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes11");
  EXPECT_EQ(user, "C:\\Documents and Settings\\user\\Application Data\\Microsoft\\Themes");
  for (const std::string& descriptor : {shared + "\\harbour\\harbour.elm", shared + "\\meadow\\meadow.inf",
                                        user + "\\dusk\\dusk.elm", user + "\\dusk\\dusk.inf"})
    EXPECT_TRUE(win::FileExists(descriptor)) << descriptor;
  const std::string cache = modFPOLE::GetFrontPageThemeCache(version);
  // The path ends in a backslash, so theme names are appended to it directly below.
  EXPECT_EQ(cache,
            "C:\\Documents and Settings\\user\\Local Settings\\Temporary Internet Files\\FrontPageTempDir\\"
            "mstheme\\");

  // What the theme editor's start does: FrontPage's web themes that have a working copy.
  fp::RunningFrontPage frontPage;
  const com::ComPtr<fp::Web> web = frontPage.OpenWeb(kWeb);
  EXPECT_EQ(web->ThemeProperties(fp::fpThemeName).ToString(), "harbour");
  const com::ComPtr<fp::Themes> themes = web->Themes();
  std::vector<std::string> listed;
  // Items count from 0. A theme of the web without a folder in the cache is passed over, so the
  // exact list below proves both that FrontPage offers the theme and that its working copy exists.
  for (long i = 0; i < themes->Count(); ++i)
    if (win::FolderExists(cache + themes->Item(i)->Name()))
      listed.push_back(themes->Item(i)->Name() + "=" + themes->Item(i)->Label());
  EXPECT_EQ(listed, (std::vector<std::string>{"dusk=Dusk", "harbour=Harbour", "meadow=Meadow"}));
  // A file in the cache has to carry the sample's own bytes; the folder alone would not show that
  // the theme was copied.
  EXPECT_EQ(Read(cache + "meadow\\mebullet.gif"),
            test_support::ReadNativeFile(fs::path(TINCTORIA_SAMPLES_FOLDER) / "themes" / "meadow" / "mebullet.gif"));
  // kWeb is a plain character pointer, so it has to become a string before the folder name can be
  // added.
  EXPECT_TRUE(win::GetFileAttributes(std::string(kWeb) + "\\_themes") & win::FILE_ATTRIBUTE_HIDDEN);

  // Has to come before g_ExplorerProgId is read: it sets the program ID to match the version that
  // is running.
  modFPOLE::SetExplorerProgId(frontPage.App()->Version());
  const com::ComPtr<com::IUnknown> server = com::CreateObject(modFPOLE::g_ExplorerProgId);
  std::vector<com::Variant> folder = {"_themes/dusk"};
  // Called by name on a bare IUnknown, without a typed interface.
  EXPECT_TRUE(com::CallByName(server, "vtiIsFolderInWeb", com::vbMethod, folder).ToBool());
  EXPECT_NO_THROW(com::CreateObjectAs<IColorizer>("Tinctoria.Colorizer"));
  // The add-ins, as FrontPage finds them at start-up.
  EXPECT_NO_THROW(com::CreateObject("Tinctoria.AddInTT"));
  RegKey addin;
  std::string name;
  // The value is read only if the key could be opened; otherwise name stays empty and both checks
  // fail.
  EXPECT_TRUE(
      addin.OpenKey(win::HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\FrontPage\\Addins\\Tinctoria.AddInTT") &&
      addin.QueryValueEx_SZ("FriendlyName", name));
  EXPECT_EQ(name, "Theme Tinctoria");
}

TEST_F(TinctoriaSetup, OlderGenerationsKeepTheirCacheBelowTheTemporaryFolder) {
  const test_support::ProgramOutcome outcome = Run({"--frontpage", "2002"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string version = "5.0.2.2623";
  EXPECT_EQ(modFPOLE::GetFrontPageInstallFolder(version), "C:\\Program Files\\Microsoft Office\\Office10\\");
  EXPECT_EQ(modFPOLE::GetThemesFolder(version, true), "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes");
  // TMP is C:\tmp, and the cache lies directly below it, not in Temporary Internet Files as for
  // version 6.
  EXPECT_EQ(modFPOLE::GetFrontPageThemeCache(version), "C:\\tmp\\FrontPageTempDir\\mstheme\\");
  // Shows that the setup, a program of its own, filled the same folder that this process works
  // out.
  EXPECT_TRUE(win::FileExists("C:\\tmp\\FrontPageTempDir\\mstheme\\harbour\\graph1.css"));
}

TEST_F(TinctoriaSetup, RunningAgainKeepsTheUsersFilesAndSettings) {
  ASSERT_EQ(Run().status, 0);
  const std::string user = "C:\\Documents and Settings\\user\\Application Data\\Microsoft\\Themes";
  const std::string shared = "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes11";
  // The user's own changes since: a page, a saved theme, a theme of their own, the web's theme,
  // where their desktop is.
  test_support::WriteNativeFile(win::NativePath(shared + "\\harbour\\harbour.inf"), "[info]\r\ntitle=My Harbour\r\n");
  // A theme that the samples do not have, so the setup has no reason to touch it.
  test_support::WriteNativeFile(win::NativePath(user + "\\mine\\mine.elm"), "x\n0\n");
  {
    // The block ends this FrontPage before the setup runs again. The theme is asked of a new one
    // further down, so it has to have been stored in the web and not just remembered by this
    // object.
    fp::RunningFrontPage frontPage;
    frontPage.OpenWeb(kWeb)->ApplyTheme("dusk", fp::fpThemeCSS);
  }
  test_support::WriteNativeFile(win::NativePath(std::string(kWeb) + "\\index.htm"), "<html>my page</html>");
  // A shell folder moved by the user; the second run must not set it back to its own default.
  test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "Desktop", "C:\\Elsewhere");

  const test_support::ProgramOutcome again = Run();
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("Kept theme harbour"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("Kept the sample web"), std::string::npos) << again.out;
  EXPECT_EQ(Read(std::string(kWeb) + "\\index.htm"), "<html>my page</html>");
  EXPECT_EQ(Read(shared + "\\harbour\\harbour.inf"), "[info]\r\ntitle=My Harbour\r\n");
  EXPECT_EQ(Read(user + "\\mine\\mine.elm"), "x\n0\n");
  fp::RunningFrontPage frontPage;
  // The first run left the web with harbour, so dusk here means that the second run did not apply
  // the sample's theme again.
  EXPECT_EQ(frontPage.OpenWeb(kWeb)->ThemeProperties(fp::fpThemeName).ToString(), "dusk");
  std::string desktop;
  EXPECT_TRUE(modSharedCode::ReadRegString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "Desktop", desktop));
  EXPECT_EQ(desktop, "C:\\Elsewhere");
}

TEST_F(TinctoriaSetup, MissingSamplesFailWithStatusOne) {
  // Calls the program directly, because Run would add the real samples folder.
  const test_support::ProgramOutcome outcome =
      test_support::RunProgram(TINCTORIA_SETUP_EXECUTABLE,
                               {"--samples", (m_work / "none").string(), "--colorizer", TINCTORIA_COLORIZER}, m_work);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(outcome.err.starts_with("tinctoria-setup: ")) << outcome.err;
  // 97 is not a generation the setup knows. That is a wrong argument, status 2, whereas a samples
  // folder that is not there is status 1.
  const test_support::ProgramOutcome usage =
      test_support::RunProgram(TINCTORIA_SETUP_EXECUTABLE, {"--frontpage", "97"}, m_work);
  EXPECT_EQ(usage.status, 2);
}

// Setups cut short by a kill, and the run after them, which must leave the prefix as one whole
// run does.
class InterruptedSetup : public TinctoriaSetup {
 protected:
  using Tree = std::map<std::string, std::string>;

  // The tests change the samples, by a pipe or a large file, so they work on a copy and leave the
  // shared folder alone.
  fs::path CopyOfSamples() const {
    const fs::path copy = m_work / "samples";
    fs::copy(TINCTORIA_SAMPLES_FOLDER, copy, fs::copy_options::recursive);
    return copy;
  }
  std::vector<std::string> Arguments(const fs::path& samples) const {
    return {"--samples", samples.string(), "--colorizer", TINCTORIA_COLORIZER};
  }
  // Every file and folder below `root` with its content.
  static Tree TreeOf(const fs::path& root) {
    Tree tree;
    // Names are relative to the root, so trees from two prefixes can be compared, and the map
    // makes the order of the directory listing irrelevant.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
      const std::string name = fs::relative(entry.path(), root).string();
      // A folder gets an entry too, so an empty folder that is missing or left over also makes two
      // trees differ.
      tree[name] = entry.is_directory() ? "(folder)" : test_support::ReadNativeFile(entry.path());
    }
    return tree;
  }
  // Drive C as one whole run makes it from `samples`, in a prefix of its own.
  Tree WholeRun(const fs::path& samples) const {
    const fs::path other = m_work / "whole";
    fs::create_directories(other / "drive_c" / "tmp");
    // Remembered because the setup finds its prefix through this variable. It is put back right
    // after the run, as the win functions in this process have to go on working on the test's own
    // prefix.
    const std::string prefix = m_prefix.Folder().string();
    ::setenv("TINCTORIA_PREFIX", other.c_str(), 1);
    const test_support::ProgramOutcome outcome =
        test_support::RunProgram(TINCTORIA_SETUP_EXECUTABLE, Arguments(samples), m_work);
    ::setenv("TINCTORIA_PREFIX", prefix.c_str(), 1);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return TreeOf(other / "drive_c");
  }
  // Looks at the folder's direct entries only, not below them.
  static std::vector<std::string> Leftovers(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path().filename().string());
    return found;
  }

  const std::string m_shared = "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes11";
};

// The first theme's .elm is read through a pipe, whose other end the test holds: the setup is
// killed with half of it copied.
TEST_F(InterruptedSetup, KilledWhileInstallingAThemeTheNextRunCompletesIt) {
  const fs::path samples = CopyOfSamples();
  const fs::path elm = samples / "themes" / "harbour" / "harbour.elm";
  // Read before the file is replaced: the pipe holds nothing by itself, and the test has to supply
  // these bytes.
  const std::string bytes = test_support::ReadNativeFile(elm);
  fs::remove(elm);
  ASSERT_EQ(::mkfifo(elm.c_str(), 0644), 0);
  {
    // Started without waiting for its end, since the test has to feed the pipe while the setup
    // runs.
    test_support::StartedProgram run(TINCTORIA_SETUP_EXECUTABLE, Arguments(samples), m_work);
    int fifo = -1;
    // Opening a pipe for writing without blocking fails until someone has it open for reading, so
    // success means that the setup has reached this file. 4000 tries of 5 ms give it at least 20
    // seconds.
    for (int i = 0; i < 4000 && fifo < 0; ++i)
      if ((fifo = ::open(elm.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) ::usleep(5000);
    ASSERT_GE(fifo, 0) << "the setup never read the theme";
    // Half the bytes, and the pipe stays open: the setup has copied what there is and waits for
    // more, so it cannot finish the file.
    ASSERT_EQ(::write(fifo, bytes.data(), bytes.size() / 2), static_cast<ssize_t>(bytes.size() / 2));
    const fs::path theme = win::NativePath(m_shared + "\\harbour");
    bool copying = false;
    for (int i = 0; i < 4000 && !copying; ++i) {
      // The copy grows under a temporary name next to its destination. Only when it holds exactly
      // the half that was sent is the setup known to be in the middle of the file; until then the
      // test keeps polling.
      for (const std::string& name : Leftovers(theme, ".harbour.elm.tinctoria-"))
        copying = fs::file_size(theme / name) == bytes.size() / 2;
      if (!copying) ::usleep(5000);
    }
    ASSERT_TRUE(copying);
    ::kill(-run.Pid(), SIGKILL);
    // The negative number above sends the signal to the whole process group. The program has to be
    // gone before the pipe is closed, since closing it would look like the end of the file and let
    // the setup complete the theme with half an .elm.
    run.Finish();
    ::close(fifo);
    // The .inf is in place and the .elm is not, the state the next run has to recognise as an
    // unfinished theme. It must install it then, not report it as kept.
    EXPECT_TRUE(fs::exists(theme / "harbour.inf"));
    EXPECT_FALSE(fs::exists(theme / "harbour.elm"));
  }

  // Uses the original samples, where harbour.elm is an ordinary file and not the pipe.
  const test_support::ProgramOutcome again = Run();
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("Installed theme harbour"), std::string::npos) << again.out;
  // Comparing everything on drive C also finds a temporary copy that the killed run left and this
  // one failed to remove.
  EXPECT_EQ(TreeOf(m_prefix.DriveC()), WholeRun(TINCTORIA_SAMPLES_FOLDER));
}

// A file of the web too large for the file size limit kills the setup while it copies the web.
TEST_F(InterruptedSetup, KilledWhileMakingTheWebTheNextRunMakesItWhole) {
  const fs::path samples = CopyOfSamples();
  // 2 << 20 is 2,097,152 bytes, well over the limit below: 1024 blocks of 512 bytes are 524,288.
  test_support::WriteNativeFile(samples / "web" / "images" / "large.bin", std::string(2 << 20, 'x'));
  // The shell sets the limits and then becomes the setup through exec, so the status below is the
  // setup's own. In the command, $0 is the program and $@ its arguments; a core limit of 0 keeps
  // the kill from leaving a core file.
  test_support::StartedProgram run(
      "/bin/sh",
      {"-c", "ulimit -c 0 && ulimit -f 1024 && exec \"$0\" \"$@\"", TINCTORIA_SETUP_EXECUTABLE, "--samples",
       samples.string(), "--colorizer", TINCTORIA_COLORIZER},
      m_work);
  const int raw = run.Finish();
  // Going over the file size limit raises SIGXFSZ, which ends the program by default. Any other
  // end means that the run was not cut short where the test needs it.
  ASSERT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGXFSZ) << raw << "\n" << run.Out() << run.Err();
  // Although copying had begun, no folder stands under the web's final name, so the next run does
  // not mistake half a web for the user's.
  EXPECT_FALSE(win::FolderExists(kWeb));

  // The same samples with the large file, now without a limit, so the whole run it is compared
  // with has to use them too.
  const test_support::ProgramOutcome again =
      test_support::RunProgram(TINCTORIA_SETUP_EXECUTABLE, Arguments(samples), m_work);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("Made the sample web"), std::string::npos) << again.out;
  EXPECT_EQ(TreeOf(m_prefix.DriveC()), WholeRun(samples));
}

// With a limit of 512 bytes a file, the setup is killed writing the registry's first change that
// goes beyond it.
TEST_F(InterruptedSetup, KilledWhileWritingTheRegistryTheNextRunLeavesNoTemporary) {
  test_support::StartedProgram run(
      "/bin/sh",
      {"-c", "ulimit -c 0 && ulimit -f 1 && exec \"$0\" \"$@\"", TINCTORIA_SETUP_EXECUTABLE, "--samples",
       TINCTORIA_SAMPLES_FOLDER, "--colorizer", TINCTORIA_COLORIZER},
      m_work);
  const int raw = run.Finish();
  ASSERT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGXFSZ) << raw << "\n" << run.Out() << run.Err();
  // The temporary files of the registry have names that begin with a dot and lie directly in the
  // prefix folder.
  const std::vector<std::string> left = Leftovers(m_prefix.Folder(), ".");
  // Has to end the test if it fails, since the next line takes the first element.
  ASSERT_EQ(left.size(), 1u);
  // Which of the two registry files outgrows the limit first is left open.
  EXPECT_TRUE(left[0].starts_with(".system.reg.tinctoria-") || left[0].starts_with(".user.reg.tinctoria-")) << left[0];

  const test_support::ProgramOutcome again = Run();
  ASSERT_EQ(again.status, 0) << again.err;
  // Checked separately because these files lie beside drive C, where the comparison of the trees
  // does not look.
  EXPECT_EQ(Leftovers(m_prefix.Folder(), "."), std::vector<std::string>{});
  EXPECT_EQ(TreeOf(m_prefix.DriveC()), WholeRun(TINCTORIA_SAMPLES_FOLDER));
}

}  // namespace
