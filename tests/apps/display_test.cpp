// The Qt programs, started where there is no display: one line that says so and how to run them
// offscreen, and status 1, instead of Qt's abort.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "scoped_prefix.h"

namespace {

namespace fs = std::filesystem;

struct QtProgram {
  const char* name;
  const char* executable;
  std::vector<std::string> arguments;
};

TEST(WithoutADisplay, EachQtProgramSaysSoAndExitsWithOne) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ::unsetenv(variable);
  test_support::ScopedPrefix prefix;
  const fs::path work = prefix.Folder() / "work";
  fs::create_directories(work);
  const std::vector<QtProgram> programs = {
      {"tinctoria-help", TINCTORIA_HELP_EXECUTABLE, {"C:\\help.hlp"}},
      {"tinctoria-formview", TINCTORIA_FORMVIEW_EXECUTABLE, {"frmAbout"}},
      {"fphost", FPHOST_EXECUTABLE, {"--web", "/"}},
  };
  for (const QtProgram& program : programs) {
    const test_support::ProgramOutcome outcome = test_support::RunProgram(program.executable, program.arguments, work);
    EXPECT_EQ(outcome.status, 1) << program.name;
    EXPECT_EQ(outcome.err,
              std::string(program.name) + " needs a display; to run it without one, set QT_QPA_PLATFORM=offscreen\n");
    EXPECT_EQ(outcome.out, "") << program.name;
  }
}

}  // namespace
