// Only web and mail addresses reach the shell from the About box: any other text in the
// installation's values would be opened, or run, by the shell.

#include "help/installation_links.h"

#include <gtest/gtest.h>

#include <ostream>

#include "registry_values.h"
#include "scoped_prefix.h"

namespace {

// One text stored under both link values, with a flag for each reader that must return it; no case
// is accepted by both.
struct LinkCase {
  const char* stored;
  bool webAccepted;
  bool mailAccepted;
};

// PrintToString quotes the text and escapes control characters, so the case with a line feed still
// prints on one line.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.stored)); }

class InstallationLinksTest : public testing::TestWithParam<LinkCase> {};

TEST_P(InstallationLinksTest, AcceptsOnlyItsOwnKindOfAddress) {
  test_support::ScopedPrefix prefix;
  test_support::SetRegistryString(win::HKEY_LOCAL_MACHINE, kInstallationKey, "WebSite", GetParam().stored);
  test_support::SetRegistryString(win::HKEY_LOCAL_MACHINE, kInstallationKey, "EMail", GetParam().stored);
  // A refused text reads as empty, the same result as a missing value, and an accepted one comes
  // back exactly as stored.
  EXPECT_EQ(ReadWebSiteLink(), GetParam().webAccepted ? GetParam().stored : "");
  EXPECT_EQ(ReadMailLink(), GetParam().mailAccepted ? GetParam().stored : "");
}

INSTANTIATE_TEST_SUITE_P(Addresses, InstallationLinksTest,
                         testing::Values(LinkCase{"http://www.kestrum.example/", true, false},
                                         LinkCase{"HTTPS://www.kestrum.example/", true, false},
                                         LinkCase{"mailto:support@kestrum.example", false, true},
                                         LinkCase{"C:\\Windows\\system32\\calc.exe", false, false},
                                         LinkCase{"file:///etc/passwd", false, false},
                                         LinkCase{"/usr/bin/xterm", false, false}, LinkCase{"http://", false, false},
                                         LinkCase{"javascript:alert(1)", false, false},
                                         LinkCase{"http://a.example/\nmailto:x", false, false},
                                         LinkCase{"", false, false}));

TEST(InstallationLinksTest, NoValuesGiveNoLinks) {
  test_support::ScopedPrefix prefix;
  EXPECT_EQ(ReadWebSiteLink(), "");
  EXPECT_EQ(ReadMailLink(), "");
}

}  // namespace
