// The Help button runs "Winhlp32.exe" with the help file beside the library; here that help
// viewer is ours, tinctoria-help, found on PATH.

#include "help/ShowHelp.h"

#include <gtest/gtest.h>

#include "help_fixtures.h"
#include "win/module.h"
#include "win/paths.h"

namespace {

TEST(ShowHelpTest, StartsTheHelpViewerWithTheHelpFileBesideTheLibrary) {
  test_support::ScopedPrefix prefix;
  help_test::FakePrograms programs(prefix, {"tinctoria-help"});
  ShowHelp();
  const std::vector<std::string> record = programs.TakeRecord();
  ASSERT_EQ(record.size(), 2u) << "the viewer gets the help file as one argument";
  EXPECT_EQ(record[0], (programs.Bin() / "tinctoria-help").string());
  std::string folder = win::GetModuleFolder(reinterpret_cast<const void*>(&ShowHelp));
  EXPECT_EQ(record[1], folder + "tinctoria.hlp");
}

TEST(ShowHelpTest, WithoutAViewerNothingHappensAndNothingIsRaised) {
  test_support::ScopedPrefix prefix;
  help_test::FakePrograms programs(prefix, {});
  EXPECT_NO_THROW(ShowHelp());
  EXPECT_TRUE(programs.TakeRecord(std::chrono::milliseconds(200)).empty());
}

}  // namespace
