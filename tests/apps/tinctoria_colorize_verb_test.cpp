// tinctoria colorize as a script meets it: exit status 0, 1 or 2 and what it says.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "colorizer/gif_recolor.h"
#include "colorizer_fixtures.h"
#include "image_fixtures.h"
#include "run_program.h"
#include "scoped_prefix.h"

namespace {

namespace fs = std::filesystem;
using colorizer_fixtures::Bytes;

using test_support::ProgramOutcome;

class TinctoriaColorizeVerb : public testing::Test {
 protected:
  // Runs the command line in the test's prefix, from its work folder.
  ProgramOutcome Run(const std::vector<std::string>& arguments,
                     const fs::path& executable = TINCTORIA_EXECUTABLE) const {
    return test_support::RunProgram(executable, arguments, m_work);
  }
  void SetUp() override {
    fs::create_directories(m_work);
    colorizer_fixtures::WriteFileBytes(m_work / "in.gif", m_gif);
  }

  test_support::ScopedPrefix m_prefix;
  fs::path m_work = m_prefix.Folder() / "work";
  Bytes m_gif = image_fixtures::MakeGif(image_fixtures::GifSpec{});
};

TEST_F(TinctoriaColorizeVerb, RecoloursThroughTheComponentAndRegistersItOnce) {
  const ProgramOutcome first =
      Run({"colorize", "--hue", "-120", "--saturation", "150", "--brightness", "80", "in.gif", "out.gif"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "Recoloured in.gif into out.gif\n");
  EXPECT_NE(first.err.find("registered the Colorizer from"), std::string::npos) << first.err;
  EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "out.gif"),
            colorizer::RecolorGif(m_gif, colorizer::ColorTransform({-120.0, 1.5, 0.8})));

  const ProgramOutcome second = Run({"colorize", "in.gif", (m_work / "neutral.gif").string()});
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.err, "") << "registered already";
  EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "neutral.gif"), m_gif);
}

TEST_F(TinctoriaColorizeVerb, TakesTheJpegQuality) {
  const Bytes photo = colorizer_fixtures::PhotoJpeg({});
  colorizer_fixtures::WriteFileBytes(m_work / "in.jpg", photo);
  const ProgramOutcome outcome = Run({"colorize", "--quality", "55", "--hue", "10", "in.jpg", "out.jpg"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "out.jpg"),
            colorizer_fixtures::ExpectedJpeg(photo, {{10.0, 1.0, 1.0}}, 55));
}

struct UsageCase {
  std::vector<std::string> arguments;
  const char* message;
};

TEST_F(TinctoriaColorizeVerb, BadArgumentsExitWithTwoAndSayWhy) {
  const std::vector<UsageCase> cases = {
      {{}, "usage: tinctoria VERB"},
      {{"recolour", "in.gif", "out.gif"}, "unknown verb \"recolour\""},
      {{"colorize"}, "SOURCE and DEST are needed"},
      {{"colorize", "in.gif"}, "SOURCE and DEST are needed"},
      {{"colorize", "in.gif", "a.gif", "b.gif"}, "too many files"},
      {{"colorize", "--hue", "181", "in.gif", "out.gif"}, "--hue takes a number from -180 to 180, not \"181\""},
      {{"colorize", "--hue", "-180.5", "in.gif", "out.gif"}, "--hue takes a number"},
      {{"colorize", "--brightness", "401", "in.gif", "out.gif"}, "--brightness takes a number from 0 to 400"},
      {{"colorize", "--saturation", "-1", "in.gif", "out.gif"}, "--saturation takes a number from 0 to 400"},
      {{"colorize", "--saturation", "lots", "in.gif", "out.gif"}, "not \"lots\""},
      {{"colorize", "--quality", "0", "in.gif", "out.gif"}, "--quality takes a whole number from 1 to 100"},
      {{"colorize", "--quality", "75.5", "in.gif", "out.gif"}, "--quality takes a whole number"},
      {{"colorize", "--quality", "101", "in.gif", "out.gif"}, "--quality takes a whole number"},
      {{"colorize", "in.gif", "out.gif", "--hue"}, "--hue needs a value"},
      {{"colorize", "--gamma", "2", "in.gif", "out.gif"}, "unknown option --gamma"},
  };
  for (const UsageCase& c : cases) {
    const ProgramOutcome outcome = Run(c.arguments);
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
    EXPECT_EQ(outcome.status, 2) << shown;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << shown << ": " << outcome.err;
    EXPECT_NE(outcome.err.find("usage:"), std::string::npos) << shown;
  }
  EXPECT_FALSE(fs::exists(m_work / "out.gif"));
}

TEST_F(TinctoriaColorizeVerb, AFailedRecolouringExitsWithOne) {
  colorizer_fixtures::WriteFileBytes(m_work / "text.gif", Bytes{'n', 'o', 't'});
  colorizer_fixtures::WriteFileBytes(m_work / "keep.gif", Bytes{'o', 'l', 'd'});
  const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
      {{"colorize", "missing.gif", "out.gif"}, "File not found (error 53)"},
      {{"colorize", "text.gif", "keep.gif"}, "Not a GIF, JPEG, PNG or BMP image (error 481)"},
      {{"colorize", "in.gif", "no/such/folder/out.gif"}, "Path not found (error 76)"},
  };
  for (const auto& [arguments, message] : cases) {
    const ProgramOutcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 1) << arguments[1];
    EXPECT_NE(outcome.err.find("tinctoria: cannot recolour " + arguments[1] + " into " + arguments[2]),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
  }
  EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "keep.gif"), (Bytes{'o', 'l', 'd'}));
}

TEST_F(TinctoriaColorizeVerb, WithoutTheComponentItExitsWithOne) {
  // A copy of the executable with no library beside it in a prefix that never registered one.
  const fs::path lonely = m_prefix.Folder() / "lonely" / "tinctoria";
  fs::create_directories(lonely.parent_path());
  fs::copy_file(TINCTORIA_EXECUTABLE, lonely);
  const ProgramOutcome outcome = Run({"colorize", "in.gif", "out.gif"}, lonely);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("the Colorizer component is not available (error 429"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("Tinctoria.Colorizer"), std::string::npos) << outcome.err;
  EXPECT_FALSE(fs::exists(m_work / "out.gif"));
}

}  // namespace
