// tinctoria asked for help prints its usage, with each option's range and neutral value, and
// exits with 0; without a verb it prints the same as an error.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "scoped_prefix.h"

namespace {

namespace fs = std::filesystem;

// Runs the program in an empty folder of a fresh prefix. The environment is left alone, since no
// test here opens a theme.
class TinctoriaUsage : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(m_work); }
  test_support::ProgramOutcome Run(const std::vector<std::string>& arguments) const {
    return test_support::RunProgram(TINCTORIA_EXECUTABLE, arguments, m_work);
  }

  test_support::ScopedPrefix m_prefix;
  fs::path m_work = m_prefix.Folder() / "work";
};

TEST_F(TinctoriaUsage, EachWayOfAskingForHelpPrintsTheUsageAndExitsWithZero) {
  // Each piece ends in its newline, so extra text at the end of a line fails. Pieces are searched
  // for one by one, which leaves their order and any further lines of the usage open.
  const char* const lines[] = {
      "usage: tinctoria VERB ...\n",
      "  tinctoria colorize [--brightness PERCENT] [--saturation PERCENT] [--hue DEGREES] [--quality Q] [--verbose] "
      "SOURCE DEST\n",
      "  tinctoria image edit [FILE] [--web FOLDER] [--script FILE|-] [--log]\n",
      "  tinctoria theme elements THEME-FOLDER [--log]\n",
      "  --brightness PERCENT  0 to 400, neutral 100\n",
      "  --saturation PERCENT  0 to 400, neutral 100\n",
      "  --hue DEGREES         -180 to 180, neutral 0\n",
      "  --quality Q           JPEG quality, a whole number from 1 to 100; 75 without it\n",
      "  --verbose             says what it did; without it a run that works prints nothing\n",
  };
  for (const char* asking : {"help", "--help", "-h"}) {
    const test_support::ProgramOutcome outcome = Run({asking});
    EXPECT_EQ(outcome.status, 0) << asking;
    EXPECT_EQ(outcome.err, "") << asking;
    for (const char* line : lines) EXPECT_NE(outcome.out.find(line), std::string::npos) << asking << ": " << line;
  }
}

// The expected text is taken from a --help run and not written out again, so the two can never
// drift apart. It has to arrive on standard error with standard output empty, so that a script
// reading the output does not take the usage for a result.
TEST_F(TinctoriaUsage, WithoutAVerbTheSameUsageIsAnErrorWithTwo) {
  const test_support::ProgramOutcome help = Run({"--help"});
  const test_support::ProgramOutcome none = Run({});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, help.out);
}

// The image and theme verbs are a module beside the program: a copy of the program without it
// says which file it misses, and colorize, which is the program's own, still runs.
TEST_F(TinctoriaUsage, AVerbWhoseModuleIsMissingSaysSoAndExitsWithOne) {
  const fs::path lonely = m_prefix.Folder() / "lonely" / "tinctoria";
  fs::create_directories(lonely.parent_path());
  fs::copy_file(TINCTORIA_EXECUTABLE, lonely);
  const std::string missing = fs::path(TINCTORIA_VERBS_MODULE).filename();
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"theme", "list"}, {"image", "edit"}}) {
    const test_support::ProgramOutcome outcome = test_support::RunProgram(lonely, arguments, m_work);
    EXPECT_EQ(outcome.status, 1) << arguments[0];
    EXPECT_TRUE(outcome.err.starts_with("tinctoria: cannot load " + missing + ": neither beside this program nor in "))
        << outcome.err;
  }
  const test_support::ProgramOutcome colorize = test_support::RunProgram(lonely, {"colorize", "--hue"}, m_work);
  EXPECT_EQ(colorize.status, 2) << colorize.err;
  EXPECT_NE(colorize.err.find("--hue needs a value"), std::string::npos) << colorize.err;
}

}  // namespace
