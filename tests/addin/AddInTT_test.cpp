/*
 * Connects AddInTT to a FrontPage in the test and checks the Format menu item, the log lines and
 * the settings that result. The first test runs once for each of three FrontPage generations; the
 * others cover a missing menu, an item already there, disconnecting, and two troubles with
 * logging. A RunningHost is made first in each test, since it supplies the application and
 * collects the log. TakeLog empties that collection, so where it is called decides which lines a
 * test sees.
 */
#include "addin/AddInTT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin_fixture.h"
#include "com/object.h"
#include "forms/headless_toolkit.h"
#include "frontpage/frontpage_bars.h"
#include "shared/diagnostic_log.h"
#include "shared/frmPromptDuplicate.h"
#include "shared/settings.h"
#include "theme_store/modFPOLE.h"

namespace {

using addin_test::RunningHost;
using Lines = std::vector<std::string>;

constexpr const char* kMissingNotice =
    "Failed to create Theme tinctoria menu item under Format menu. Theme tinctoria will not be accessible.";

void Connect(const com::ComPtr<AddInTT>& addin, RunningHost& host) {
  std::vector<com::Variant> custom;
  addin->OnConnection(com::ComPtr<com::IUnknown>(host.frontPage.App()), office::ext_cm_Startup, nullptr, custom);
}

void Disconnect(const com::ComPtr<AddInTT>& addin) {
  std::vector<com::Variant> custom;
  addin->OnDisconnection(office::ext_dm_HostShutdown, custom);
}

void DeleteFormatMenu(RunningHost& host) {
  host.frontPage.App()->CommandBars()->ActiveMenuBar()->FindControl({}, host.FormatMenu()->Id())->Delete();
}

// The default "(none)" tells a missing setting from one that holds "0" or an empty text.
std::string Setting(const std::string& key) {
  return modSharedCode::ReadSetting("Theme Tinctoria", "Window", key, "(none)");
}

// One row of the parameterised test: `name` ends up in the test's name, and `formatMenuId` is the
// id expected of that generation's menu.
struct Version {
  const char* name;
  fp::Generation generation;
  int formatMenuId;
};

class AddInTTConnection : public testing::TestWithParam<Version> {};

TEST_P(AddInTTConnection, PutsItsItemAtTheEndOfTheFormatMenu) {
  RunningHost host(GetParam().generation);
  const auto addin = com::MakeObject<AddInTT>();
  Connect(addin, host);

  EXPECT_EQ(modFPOLE::g_FPApp, host.frontPage.App());
  EXPECT_EQ(modSharedCode::g_LogPrefix, "TT");
  const Lines log = host.TakeLog();
  // Fatal on purpose: the lines below index up to log[3] and build a range from begin() + 4, which
  // a shorter log would not bear.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(Lines(log.begin(), log.begin() + 2), (Lines{"==========================", "Connecting TT: 1.04.17 "}));
  // rfind from position 0 is a prefix test; what follows the prefix is left open.
  EXPECT_EQ(log[2].rfind("OS info: ", 0), 0u);
  EXPECT_EQ(log[3].rfind("FP ver: " + host.frontPage.App()->Version() + " Lang(exe,UI,UIPrev,Inst): ", 0), 0u);
  EXPECT_EQ(Lines(log.begin() + 4, log.end()),
            (Lines{"Creating item ThemeTinctoria...", "  Ref control not specified.", "  Ref item not found",
                   "  item created", "TT connection complete"}));
  EXPECT_EQ(host.FormatMenu()->Id(), GetParam().formatMenuId);
  const office::Control& item = *host.FormatMenu()->Controls().back();
  EXPECT_EQ(item.Tag(), "ThemeTinctoria");
  // FrontPage's Format menu already takes T and H.
  EXPECT_EQ(item.Caption(), "Th&eme Tinctoria...");
  EXPECT_TRUE(item.Temporary());
}

// The last argument names the instances, such as
// FrontPage/AddInTTConnection.PutsItsItemAtTheEndOfTheFormatMenu/Of2000. googletest wants these
// names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(FrontPage, AddInTTConnection,
                         testing::Values(Version{"Of2000", fp::Generation::FrontPage2000, fp::kFormatMenuId2000},
                                         Version{"Of2002", fp::Generation::FrontPage2002, fp::kFormatMenuId},
                                         Version{"Of2003", fp::Generation::FrontPage2003, fp::kFormatMenuId}),
                         [](const testing::TestParamInfo<Version>& row) { return std::string(row.param.name); });

TEST(AddInTT, AMissingFormatMenuBringsTheNoticeUntilTheUserTicksItsBox) {
  RunningHost host;
  DeleteFormatMenu(host);
  forms::HeadlessToolkit ui;

  // The first answer is a plain OK, which must store nothing, so the notice has to come again at
  // the next connection.
  ui.PlayModal<frmPromptDuplicate>([](frmPromptDuplicate& notice) {
    EXPECT_EQ(notice.Caption(), "Theme Tinctoria");
    EXPECT_EQ(notice.lblMessage.Caption(), kMissingNotice);
    EXPECT_TRUE(notice.imgStop.Visible());
    notice.btnOK.UserClick();
  });
  Connect(com::MakeObject<AddInTT>(), host);
  EXPECT_EQ(Setting("NoTTAddinError"), "(none)");
  const Lines log = host.TakeLog();
  // Only the last three lines are compared, which leaves out those written before the item is
  // tried.
  EXPECT_EQ(Lines(log.end() - 3, log.end()),
            (Lines{"Creating item ThemeTinctoria...", "  Ref popup id 30006 not found", "TT connection complete"}));

  ui.PlayModal<frmPromptDuplicate>([](frmPromptDuplicate& notice) {
    notice.chkDontShowAgain.UserClick();
    notice.btnOK.UserClick();
  });
  Connect(com::MakeObject<AddInTT>(), host);
  EXPECT_EQ(Setting("NoTTAddinError"), "0");

  // No answer is queued for this third connection; two names in ModalForms show that no notice
  // came up.
  Connect(com::MakeObject<AddInTT>(), host);
  EXPECT_EQ(ui.ModalForms(), (Lines{"frmPromptDuplicate", "frmPromptDuplicate"}));
}

TEST(AddInTT, ASecondConnectionTakesTheItemItFindsByTag) {
  RunningHost host;
  const auto first = com::MakeObject<AddInTT>();
  const auto second = com::MakeObject<AddInTT>();
  Connect(first, host);
  const std::size_t items = host.FormatMenu()->Controls().size();
  // Drops the first connection's lines, so the log taken below belongs to the second alone.
  host.TakeLog();
  Connect(second, host);
  EXPECT_EQ(host.FormatMenu()->Controls().size(), items);
  const Lines log = host.TakeLog();
  EXPECT_EQ(Lines(log.end() - 3, log.end()),
            (Lines{"Creating item ThemeTinctoria...", "  Item found", "TT connection complete"}));
}

TEST(AddInTT, DisconnectingRemovesItsItemAndTheSplashSetting) {
  RunningHost host;
  const auto addin = com::MakeObject<AddInTT>();
  Connect(addin, host);
  // Written after connecting, so its absence below can only be the work of the disconnection.
  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Splash", "0");
  Disconnect(addin);
  EXPECT_EQ(host.Tagged("ThemeTinctoria"), nullptr);
  EXPECT_EQ(Setting("Splash"), "(none)");
  // Again, with nothing left to remove.
  Disconnect(addin);
  // The same object has to be able to connect again after two disconnections.
  Connect(addin, host);
  EXPECT_NE(host.Tagged("ThemeTinctoria"), nullptr);
}

TEST(AddInTT, ALogThatCannotBeWrittenStillConnects) {
  RunningHost host;
  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Logging", "1");
  // The test makes no such folder, so with logging on there is nowhere for the file to go.
  modSharedCode::g_LogPath = "C:\\gone\\";
  Connect(com::MakeObject<AddInTT>(), host);
  const Lines log = host.TakeLog();
  // These globals outlive the test and RunningHost doesn't reset them, so they are put back by
  // hand before later tests connect.
  modSharedCode::g_LogMode = 0;
  modSharedCode::g_LogPath.clear();
  EXPECT_NE(host.Tagged("ThemeTinctoria"), nullptr);
  EXPECT_EQ(log.back(), "TT connection complete");
}

TEST(AddInTT, ALoggingSettingThatIsNoNumberEndsTheConnectionLogged) {
  RunningHost host;
  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Logging", "often");
  Connect(com::MakeObject<AddInTT>(), host);
  // The whole log is this one line: the number is read before the opening lines of a normal
  // connection are written, and no item is made.
  EXPECT_EQ(host.TakeLog(), (Lines{"Error connecting TT: Type mismatch"}));
  EXPECT_EQ(host.Tagged("ThemeTinctoria"), nullptr);
}

}  // namespace
