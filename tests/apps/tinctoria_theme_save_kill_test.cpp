// A save killed at any moment: real `tinctoria theme edit` processes saving the sample theme
// harbour, over itself and as a new theme, killed after a growing delay each. Every descriptor
// file is then as it was or as the whole save makes it, the installed themes unpack, and the
// theme opens and saves again.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "frontpage/theme_package.h"
#include "ready_prefix_test.h"
#include "run_program.h"
#include "scoped_prefix.h"
#include "shared/settings.h"
#include "win/files.h"
#include "win/paths.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSharedHarbour = "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes11\\harbour\\harbour";
constexpr const char* kUserHarbour2 =
    "C:\\Documents and Settings\\user\\Application Data\\Microsoft\\Themes\\harbour2\\harbour2";
constexpr int kKillPoints = 16;

// A descriptor file's bytes; nothing when it is not there.
using Snapshot = std::map<std::string, std::optional<std::string>>;

class KilledSave : public ReadyPrefixTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ReadyPrefixTest::SetUp();
    if (HasFatalFailure()) return;
    modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Splash", "0");
    modSharedCode::WriteSetting("Theme Tinctoria", "Window", "QuickReference", "0");
    test_support::WriteNativeFile(m_work / "session.txt", GetParam());
    fs::copy(m_prefix.DriveC(), m_pristine, fs::copy_options::recursive);
  }

  void Restore() {
    fs::remove_all(m_prefix.DriveC());
    fs::copy(m_pristine, m_prefix.DriveC(), fs::copy_options::recursive);
  }

  static Snapshot Descriptors() {
    Snapshot files;
    for (const std::string base : {kSharedHarbour, kUserHarbour2}) {
      for (const char* extension : {".inf", ".elm"}) {
        const fs::path native = win::NativePath(base + extension);
        files[base + extension] =
            fs::exists(native) ? std::optional<std::string>(test_support::ReadNativeFile(native)) : std::nullopt;
      }
    }
    return files;
  }

  // Every installed package unpacks whole.
  void ExpectThemesOpen() {
    for (const std::string base : {kSharedHarbour, kUserHarbour2}) {
      if (!fs::exists(win::NativePath(base + ".elm"))) continue;
      const std::string target = "C:\\tmp\\unpacked";
      if (win::FolderExists(target)) win::DeleteFolder(target);
      win::CreateFolder(target);
      EXPECT_NO_THROW(fp::detail::UnpackTheme(base + ".elm", target)) << base;
    }
  }

  static fs::path UserHarbour2Folder() { return win::NativePath(kUserHarbour2).parent_path(); }

  std::vector<std::string> Arguments() const { return {"theme", "edit", "--script", "session.txt"}; }

  fs::path m_pristine = m_prefix.Folder() / "pristine";
};

TEST_P(KilledSave, LeavesEachDescriptorFileAsItWasOrAsItIsToBe) {
  const Snapshot before = Descriptors();
  const auto start = std::chrono::steady_clock::now();
  const test_support::ProgramOutcome whole = test_support::RunProgram(TINCTORIA_EXECUTABLE, Arguments(), m_work);
  const auto duration = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(whole.status, 0) << whole.out << whole.err;
  const Snapshot after = Descriptors();
  ASSERT_NE(before, after);

  // The kill points spread over the run, a little beyond its end.
  for (int point = 0; point < kKillPoints; ++point) {
    Restore();
    test_support::StartedProgram run(TINCTORIA_EXECUTABLE, Arguments(), m_work);
    std::this_thread::sleep_for(duration * point / (kKillPoints - 2));
    ::kill(-run.Pid(), SIGKILL);
    run.Finish();
    for (const auto& [file, bytes] : Descriptors())
      EXPECT_TRUE(bytes == before.at(file) || bytes == after.at(file)) << file << " at kill point " << point;
    // A theme folder takes its name: one that is there holds the whole theme.
    if (fs::exists(UserHarbour2Folder())) {
      EXPECT_TRUE(fs::exists(win::NativePath(std::string(kUserHarbour2) + ".inf")) &&
                  fs::exists(win::NativePath(std::string(kUserHarbour2) + ".elm")))
          << "at kill point " << point;
    }
    ExpectThemesOpen();
  }

  // From what a kill in the middle left, the theme opens and saves again.
  Restore();
  test_support::StartedProgram cut(TINCTORIA_EXECUTABLE, Arguments(), m_work);
  std::this_thread::sleep_for(duration / 2);
  ::kill(-cut.Pid(), SIGKILL);
  cut.Finish();
  if (fs::exists(UserHarbour2Folder())) return;  // the new name is taken now
  const test_support::ProgramOutcome again = test_support::RunProgram(TINCTORIA_EXECUTABLE, Arguments(), m_work);
  ASSERT_EQ(again.status, 0) << again.out << again.err;
  ExpectThemesOpen();
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledSave,
                         testing::Values("theme Harbour\nhue 90\nsave\nanswer yes\n",
                                         "theme Harbour\nhue 90\nsave-as\nname harbour2\ntitle Night\nok\n"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return std::string(param.index == 0 ? "Save" : "SaveAs");
                         });

}  // namespace
