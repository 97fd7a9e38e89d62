// The About box: its texts per tool, the logging switch in its three states, its links and
// the quick reference card it opens.

#include "help/frmAbout.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "forms/headless_toolkit.h"
#include "help/frmQuickReference.h"
#include "help/installation_links.h"
#include "help_fixtures.h"
#include "registry_values.h"
#include "shared/diagnostic_log.h"
#include "shared/settings.h"

namespace {

using help_test::FakePrograms;

void PressOK(frmAbout& box) { box.btnOK.UserClick(); }

// Tool 1 is the theme editor and tool 2 the image editor; apart from the name label, both get the
// same texts and picture.
TEST(frmAboutTest, NamesTheToolAndTheVersion) {
  test_support::ScopedPrefix prefix;
  forms::HeadlessToolkit ui;
  for (const auto& [tool, name] : {std::pair<std::int16_t, std::string>{1, "Theme Tinctoria\u2122"},
                                   std::pair<std::int16_t, std::string>{2, "Image Tinctoria\u2122"}}) {
    // The script is registered before RunModal, which plays it while the box is up. The init
    // capture gives the structured binding a name that a C++17 lambda can capture.
    ui.PlayModal<frmAbout>([&expected = name](frmAbout& box) {
      EXPECT_EQ(box.Caption(), "Tinctoria");
      EXPECT_EQ(box.lblName.Caption(), expected);
      EXPECT_EQ(box.lblVersion.Caption(), "Version 1.04");
      EXPECT_EQ(box.chkLogging.Caption(), "Enable logging");
      EXPECT_EQ(box.btnQuickReference.Caption(), "Quick Reference");
      ASSERT_NE(box.Image1.Picture(), nullptr);
      EXPECT_EQ(box.Image1.Picture()->format, imaging::ImageFormat::Gif);
      PressOK(box);
    });
    frmAbout box;
    std::int16_t logging = 0;
    box.RunModal(tool, logging);
  }
  // The expectations above sit inside the script and would pass unnoticed if no box opened, so the
  // count of shown forms is checked too.
  EXPECT_EQ(ui.ModalForms().size(), 2u);
}

// One visit to the box: the mode handed in, the check state it must show, what the user does, and
// the mode handed back. The user action has to close the box, by OK or by its frame, or the modal
// run would not end. The case names call mode 0 off, 1 file and 2 debugger.
struct LoggingCase {
  const char* name;
  std::int16_t modeIn;
  int boxShows;
  std::function<void(frmAbout&)> user;
  std::int16_t modeOut;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const LoggingCase& c, std::ostream* os) { *os << c.name; }

class frmAboutLoggingTest : public testing::TestWithParam<LoggingCase> {};

TEST_P(frmAboutLoggingTest, TheCheckBoxShowsTheModeAndOkTakesItBack) {
  test_support::ScopedPrefix prefix;
  forms::HeadlessToolkit ui;
  const LoggingCase& c = GetParam();
  ui.PlayModal<frmAbout>([&](frmAbout& box) {
    EXPECT_EQ(box.chkLogging.Value(), c.boxShows);
    c.user(box);
  });
  frmAbout box;
  std::int16_t logging = c.modeIn;
  // The mode goes in and comes back through the same variable, so a box closed by its frame must
  // leave it as it was.
  box.RunModal(1, logging);
  EXPECT_EQ(logging, c.modeOut);
  EXPECT_FALSE(box.IsLoaded());
}

// OK turns the check state back into a mode: unchecked 0, checked 1, greyed 2. A click on the
// greyed box makes it checked, so 2 becomes 1. Closing by the frame drops the click: 0, ticked,
// then closed stays 0. Mode 7 has no state of its own and shows unchecked, so OK returns 0 and the
// 7 is lost.
INSTANTIATE_TEST_SUITE_P(
    States, frmAboutLoggingTest,
    testing::Values(LoggingCase{"OffKeptByOk", 0, forms::vbUnchecked, PressOK, 0},
                    LoggingCase{"OffTickedAndOk", 0, forms::vbUnchecked,
                                [](frmAbout& b) {
                                  b.chkLogging.UserClick();
                                  PressOK(b);
                                },
                                1},
                    LoggingCase{"OffTickedButClosedByTheFrame", 0, forms::vbUnchecked,
                                [](frmAbout& b) {
                                  b.chkLogging.UserClick();
                                  b.UserClose();
                                },
                                0},
                    LoggingCase{"FileKeptByOk", 1, forms::vbChecked, PressOK, 1},
                    LoggingCase{"FileUntickedAndOk", 1, forms::vbChecked,
                                [](frmAbout& b) {
                                  b.chkLogging.UserClick();
                                  PressOK(b);
                                },
                                0},
                    LoggingCase{"DebuggerShownGreyedAndKeptByOk", 2, forms::vbGrayed, PressOK, 2},
                    LoggingCase{"DebuggerClickedBecomesFile", 2, forms::vbGrayed,
                                [](frmAbout& b) {
                                  b.chkLogging.UserClick();
                                  PressOK(b);
                                },
                                1},
                    LoggingCase{"DebuggerKeptByTheFrame", 2, forms::vbGrayed, [](frmAbout& b) { b.UserClose(); }, 2},
                    LoggingCase{"AnUnknownModeShowsOffAndOkMakesItOff", 7, forms::vbUnchecked, PressOK, 0}),
    [](const testing::TestParamInfo<LoggingCase>& param) { return std::string(param.param.name); });

TEST(frmAboutTest, ShowForPutsTheNewModeInForceAndStoresItForTheTool) {
  test_support::ScopedPrefix prefix;
  forms::HeadlessToolkit ui;
  // The mode is a global shared by the tests of this process, so it is set here and put back to 0
  // at the end.
  modSharedCode::g_LogMode = 0;
  ui.PlayModal<frmAbout>([](frmAbout& box) {
    box.chkLogging.UserClick();
    PressOK(box);
  });
  frmAbout::ShowFor(2);
  EXPECT_EQ(modSharedCode::g_LogMode, 1);
  EXPECT_EQ(modSharedCode::ReadSetting("Image Tinctoria", "Window", "Logging", ""), "1");
  // The default "none" comes back only when nothing is stored, which shows that tool 2 did not
  // write under the other tool's name.
  EXPECT_EQ(modSharedCode::ReadSetting("Theme Tinctoria", "Window", "Logging", "none"), "none");

  // Closed by its frame: the mode stays, and is stored all the same.
  modSharedCode::g_LogMode = 2;
  ui.PlayModal<frmAbout>([](frmAbout& box) { box.UserClose(); });
  frmAbout::ShowFor(1);
  EXPECT_EQ(modSharedCode::g_LogMode, 2);
  EXPECT_EQ(modSharedCode::ReadSetting("Theme Tinctoria", "Window", "Logging", ""), "2");
  modSharedCode::g_LogMode = 0;
}

TEST(frmAboutTest, TheQuickReferenceButtonShowsTheCardWithoutItsCheckBoxAndStoresNothing) {
  test_support::ScopedPrefix prefix;
  forms::HeadlessToolkit ui;
  // Both scripts must be in place before RunModal, because the click in this one opens the card
  // while the box is still modal.
  ui.PlayModal<frmAbout>([](frmAbout& box) {
    box.btnQuickReference.UserClick();
    PressOK(box);
  });
  ui.PlayModal<frmQuickReference>([](frmQuickReference& card) {
    EXPECT_FALSE(card.chkDontShow.Visible());
    EXPECT_NE(card.txtQuickReference.Text().find("Step 7: "), std::string::npos);
    card.btnOK.UserClick();
  });
  frmAbout box;
  std::int16_t logging = 0;
  box.RunModal(1, logging);
  EXPECT_EQ(ui.ModalForms(), (std::vector<std::string>{"frmAbout", "frmQuickReference"}));
  // The default differs from what the card's check box would store, so reading "unset" back proves
  // that no setting was written.
  EXPECT_EQ(modSharedCode::ReadSetting("Theme Tinctoria", "Window", "QuickReference", "unset"), "unset");
}

TEST(frmAboutTest, LinksOfTheInstallationAreShownWithTheHandAndOpenedByTheShell) {
  test_support::ScopedPrefix prefix;
  FakePrograms programs(prefix, {"xdg-open"});
  // The query's & and the mail subject's blank would split or cut the address if it passed through
  // a shell command line unquoted. Each must arrive as one unchanged argument.
  const std::string site = "https://www.kestrum.example/tinctoria?from=about&v=1.04";
  const std::string mail = "mailto:support@kestrum.example?subject=Tinctoria 1.04";
  // The values have to be in the registry before the box is run, since it decides from them
  // whether the link labels are visible.
  test_support::SetRegistryString(win::HKEY_LOCAL_MACHINE, kInstallationKey, "WebSite", site);
  test_support::SetRegistryString(win::HKEY_LOCAL_MACHINE, kInstallationKey, "EMail", mail);
  forms::HeadlessToolkit ui;
  ui.PlayModal<frmAbout>([&](frmAbout& box) {
    for (forms::Label* link : {&box.lblWebSiteLink, &box.lblEmailAddrLink}) {
      EXPECT_TRUE(link->Visible()) << link->Name();
      EXPECT_EQ(link->MousePointer(), forms::vbCustom) << link->Name();
      ASSERT_NE(link->GetMouseIcon(), nullptr) << link->Name();
      EXPECT_EQ(link->GetMouseIcon()->image->width, 32);
    }
    EXPECT_EQ(box.lblWebSiteLink.Caption(), site);
    box.lblWebSiteLink.UserClick();
    // The record holds the program's own path and then its arguments, so exactly two entries mean
    // one argument. TakeRecord also removes the record, which keeps this click's entry from being
    // taken for the next one's.
    EXPECT_EQ(programs.TakeRecord(), (std::vector<std::string>{(programs.Bin() / "xdg-open").string(), site}));
    box.lblEmailAddrLink.UserClick();
    EXPECT_EQ(programs.TakeRecord(), (std::vector<std::string>{(programs.Bin() / "xdg-open").string(), mail}));
    PressOK(box);
  });
  frmAbout box;
  std::int16_t logging = 0;
  box.RunModal(1, logging);
}

// The fresh prefix gets no link values here, so both readers have nothing to offer.
TEST(frmAboutTest, WithoutLinksInTheInstallationTheLabelsAreHidden) {
  test_support::ScopedPrefix prefix;
  forms::HeadlessToolkit ui;
  ui.PlayModal<frmAbout>([](frmAbout& box) {
    EXPECT_FALSE(box.lblWebSiteLink.Visible());
    EXPECT_FALSE(box.lblEmailAddrLink.Visible());
    PressOK(box);
  });
  frmAbout box;
  std::int16_t logging = 1;
  box.RunModal(1, logging);
  EXPECT_EQ(logging, 1);
}

}  // namespace
