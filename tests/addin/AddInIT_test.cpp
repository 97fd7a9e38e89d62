/*
 * Connects AddInIT to a FrontPage in the test and checks what it leaves on the command bars, in
 * the log and in the settings. One test follows a connection and its undoing; the others delete
 * the Pictures toolbar or the Format menu before connecting. The RunningHost comes first in each
 * test, as Connect hands its application object to the add-in.
 */
#include "addin/AddInIT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin_fixture.h"
#include "com/object.h"
#include "forms/headless_toolkit.h"
#include "resources/modResources.h"
#include "shared/frmPromptDuplicate.h"
#include "shared/settings.h"

namespace {

using addin_test::RunningHost;
using Lines = std::vector<std::string>;

void Connect(const com::ComPtr<AddInIT>& addin, RunningHost& host) {
  std::vector<com::Variant> custom;
  addin->OnConnection(com::ComPtr<com::IUnknown>(host.frontPage.App()), office::ext_cm_Startup, nullptr, custom);
}

TEST(AddInIT, PutsAPictureButtonOnThePicturesToolbarAndAnItemOnTheFormatMenu) {
  RunningHost host(fp::Generation::FrontPage2000);
  const auto addin = com::MakeObject<AddInIT>();
  Connect(addin, host);
  // back() checks the place as well: the button has to be the toolbar's last control.
  const office::Control& button = *host.Bars().FindBar("Pictures")->Controls().back();
  EXPECT_EQ(button.Tag(), "ImageTinctoriaToolbar");
  EXPECT_EQ(button.TooltipText(), "Image Tinctoria");
  EXPECT_EQ(button.Caption(), "");
  EXPECT_EQ(button.Style(), office::msoButtonIconAndCaption);
  ASSERT_TRUE(button.Face());
  // Compares the pixels, so a picture loaded a second time still counts as the same.
  EXPECT_EQ(button.Face()->rgba, modResources::LoadResPicture(101, modResources::vbResBitmap)->rgba);
  const office::Control& item = *host.FormatMenu()->Controls().back();
  EXPECT_EQ(item.Tag(), "ImageTinctoria");
  EXPECT_EQ(item.Caption(), "I&mage Tinctoria...");
  EXPECT_EQ(host.TakeLog().back(), "IT connection complete");

  std::vector<com::Variant> custom;
  addin->OnDisconnection(office::ext_dm_UserClosed, custom);
  EXPECT_EQ(host.Tagged("ImageTinctoria"), nullptr);
  EXPECT_EQ(host.Tagged("ImageTinctoriaToolbar"), nullptr);
}

TEST(AddInIT, WithoutAPicturesToolbarNothingIsMadeAndOnlyTheLogSays) {
  RunningHost host;
  host.Bars().DeleteBar(*host.Bars().FindBar("Pictures"));
  Connect(com::MakeObject<AddInIT>(), host);
  EXPECT_EQ(host.TakeLog().back(), "IT connection error: Invalid procedure call or argument");
  // The Format menu is still there, yet the missing toolbar costs the menu item too.
  EXPECT_EQ(host.Tagged("ImageTinctoria"), nullptr);
}

TEST(AddInIT, WithoutAFormatMenuOnlyTheMenuNoticeComesAndTheButtonStays) {
  RunningHost host;
  // FormatMenu returns a const control, so the menu is found again by its id through the
  // automation objects, which can delete it.
  host.frontPage.App()->CommandBars()->ActiveMenuBar()->FindControl({}, host.FormatMenu()->Id())->Delete();
  forms::HeadlessToolkit ui;
  // Queued before Connect because the notice is modal and comes up during that call.
  ui.PlayModal<frmPromptDuplicate>([](frmPromptDuplicate& notice) {
    EXPECT_EQ(notice.Caption(), "Image Tinctoria");
    EXPECT_EQ(notice.lblMessage.Caption(),
              "Failed to create Image Tinctoria menu item under Format menu. But it will be available on the Pictures "
              "toolbar.");
    notice.chkDontShowAgain.UserClick();
    notice.btnOK.UserClick();
  });
  Connect(com::MakeObject<AddInIT>(), host);
  EXPECT_NE(host.Tagged("ImageTinctoriaToolbar"), nullptr);
  EXPECT_EQ(modSharedCode::ReadSetting("Image Tinctoria", "Window", "NoITAddinError", ""), "0");
  // Suppressed from now on.
  Connect(com::MakeObject<AddInIT>(), host);
  // One name after two connections shows that the second brought no notice.
  EXPECT_EQ(ui.ModalForms(), Lines{"frmPromptDuplicate"});
}

}  // namespace
