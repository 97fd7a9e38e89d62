// The batch verbs' progress: the bar line a terminal shows, and the plain lines anywhere else.
// How the bar is redrawn and cleared on a real terminal is in tinctoria_theme_batch_test.cpp.

#include "progress_display.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using tinctoria_cli::ProgressDisplay;

// The table checks the bar line as a pure function of position, count, key and terminal width. The
// other tests run a whole display against a temporary file, through a helper that returns what was
// written, and compare the plain lines with and without quiet.
struct BarCase {
  const char* name;
  int rebuilt;
  int count;
  const char* key;
  int columns;
  const char* line;
};

class BarLine : public testing::TestWithParam<BarCase> {};

TEST_P(BarLine, FillsWithTheCountAndFitsTheTerminal) {
  const BarCase& c = GetParam();
  EXPECT_EQ(ProgressDisplay::BarLine(c.rebuilt, c.count, c.key, c.columns), c.line);
}

// The position counts finished elements from 0 and the label shows the next one: 4 of 8 fills 10
// of 20 cells and reads 5/8. Cells are rounded down, so 11 of 12 fills 18. At 30 columns the line
// is cut to 29 characters, at 5 to 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarLine,
    testing::Values(
        BarCase{"First", 0, 8, "active/nav-banner-image", 80, "[--------------------] 1/8 active/nav-banner-image"},
        BarCase{"Halfway", 4, 8, "global/top-bar-button", 80, "[##########----------] 5/8 global/top-bar-button"},
        BarCase{"CountsKeepTheirWidth", 0, 12, "k", 80, "[--------------------]  1/12 k"},
        BarCase{"Last", 11, 12, "k", 80, "[##################--] 12/12 k"},
        BarCase{"WideTerminalBarStopsGrowing", 1, 2, "k", 400, "[###############---------------] 2/2 k"},
        BarCase{"NarrowTerminalCutsTheKey", 3, 4, "normal/navbutton-horiz-normal", 30, "[#######---] 4/4 normal/navbu"},
        BarCase{"TinyTerminal", 0, 1, "k", 5, "[---"}),
    [](const testing::TestParamInfo<BarCase>& param) { return std::string(param.param.name); });

// What a display writes into a file, which is no terminal.
std::string Told(bool quiet, void (*tell)(ProgressDisplay&)) {
  // The display lives in an inner block, so its destructor has run before the file is measured.
  // The write position then gives the length of the text.
  std::FILE* file = std::tmpfile();
  {
    ProgressDisplay display(file, quiet);
    tell(display);
  }
  std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  return text;
}

void ATwoElementPass(ProgressDisplay& display) {
  display.Stage("recolouring theme dusk");
  display.Element(0, 2, "active/nav-banner-image");
  display.Element(1, 2, "global/top-bar-button");
  // The closing call with position equal to count adds no line to a file, as the expected text
  // shows.
  display.Element(2, 2, "");
  display.Stage("saved theme dusk");
}

TEST(ProgressDisplay, ElsewhereThanOnATerminalEveryStageAndElementIsAPlainLine) {
  EXPECT_EQ(Told(false, &ATwoElementPass),
            "recolouring theme dusk\n"
            "rebuilding 1/2 active/nav-banner-image\n"
            "rebuilding 2/2 global/top-bar-button\n"
            "saved theme dusk\n");
}

TEST(ProgressDisplay, QuietTellsNothing) { EXPECT_EQ(Told(true, &ATwoElementPass), ""); }

}  // namespace
