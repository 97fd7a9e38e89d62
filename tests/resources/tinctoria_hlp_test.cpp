// The help file beside the library: an HTML page whose every internal link has its target,
// covering both tools.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Binary mode keeps the bytes as stored. A file that cannot be opened yields an empty string,
// which the first test rejects before it looks for links.
std::string ReadHelpFile() {
  std::ifstream in(TINCTORIA_HELP_FILE, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Collects the first capture group of every match; the set merges repeats, so several links to one
// target count once.
std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
    found.insert((*it)[1]);
  }
  return found;
}

TEST(HelpFileTest, EveryInternalLinkHasItsTarget) {
  const std::string help = ReadHelpFile();
  ASSERT_FALSE(help.empty()) << TINCTORIA_HELP_FILE;
  const std::set<std::string> targets = Matches(help, std::regex("<a name=\"([^\"]+)\">"));
  const std::set<std::string> links = Matches(help, std::regex("href=\"#([^\"]+)\""));
  // Without a minimum, a pattern that matched nothing would leave both loops empty and the test
  // would pass.
  EXPECT_GE(links.size(), 10u);
  // The check runs both ways: no link may lack a target, and no target may go unlinked.
  for (const std::string& link : links) EXPECT_TRUE(targets.count(link)) << "#" << link << " leads nowhere";
  for (const std::string& target : targets) EXPECT_TRUE(links.count(target)) << target << " is not in the contents";
}

TEST(HelpFileTest, CoversBothToolsAndTheirMessages) {
  const std::string help = ReadHelpFile();
  // Texts are matched exactly, including case and punctuation, so rewording the page means
  // changing this list.
  for (const char* topic : {"Theme Tinctoria", "Image Tinctoria", "JPEG Quality Factor", "Enable logging",
                            "TTyyyymmdd.log", "ITyyyymmdd.log", "Save As...", "Colorizer, cannot be initialised",
                            "Minimum window size is more than the screen size."}) {
    EXPECT_NE(help.find(topic), std::string::npos) << topic;
  }
  EXPECT_NE(help.find("charset=utf-8"), std::string::npos) << "the viewer reads the page as it declares it";
}

}  // namespace
