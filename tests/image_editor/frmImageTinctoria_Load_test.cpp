// The window's start-up, its failure without the Colorizer, the splash and the closing sequence.

#include <gtest/gtest.h>

#include "com/server.h"
#include "frmImageTinctoria_fixture.h"
#include "help/frmAbout.h"
#include "shared/diagnostic_log.h"
#include "shared/settings.h"
#include "theme_store/modFPOLE.h"

namespace {
using namespace image_editor_test;

using ImageWindowLoad = ImageWindowTest;

TEST_F(ImageWindowLoad, StartsEmptyWithTheBandShownAndLogsEveryStep) {
  frmImageTinctoria& window = Start();
  const std::vector<std::string>& lines = LogLines();
  // The checks below index the first five lines and compare the rest as one list of six, so a log
  // shorter than 11 lines must stop the test here.
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[0], "==============================");
  EXPECT_EQ(lines[1], "IT started");
  // Only the start is compared where the rest of the line depends on the build or the machine.
  EXPECT_TRUE(lines[2].starts_with("Tinctoria version - 1.04.")) << lines[2];
  EXPECT_TRUE(lines[3].starts_with("OS info - ")) << lines[3];
  EXPECT_TRUE(lines[4].starts_with("FP ver: 6.0.2.5516 Lang(exe,UI,UIPrev,Inst): ")) << lines[4];
  EXPECT_EQ(
      std::vector<std::string>(lines.begin() + 5, lines.end()),
      (std::vector<std::string>{"Temp path: C:\\Temp\\", "Loading color band image...", "Showing color band image...",
                                "Loading colorizer for the band...", "Setting colorizer properties...", "IT loaded"}));
  EXPECT_EQ(modSharedCode::g_LogPrefix, "IT");
  // The ProgID ends in the same version number that the log reports for FP.
  EXPECT_EQ(modFPOLE::g_ExplorerProgId, "FrontPage.Explorer.6.0.2.5516");
  EXPECT_EQ(window.Caption(), "Image Tinctoria");
  // With no image open there is nothing to save or reset, so only Open is offered.
  EXPECT_FALSE(window.btnSave.Enabled());
  EXPECT_FALSE(window.btnSaveAs.Enabled());
  EXPECT_FALSE(window.btnReset.Enabled());
  EXPECT_TRUE(window.btnOpen.Enabled());
  EXPECT_FALSE(window.frameQF.Visible());
  EXPECT_TRUE(Exists("C:\\Temp\\ColorBand.jpg"));
  EXPECT_TRUE(Exists("C:\\Temp\\pColorBand.jpg"));
  EXPECT_NE(window.imgBand.Picture(), nullptr);
  EXPECT_NE(window.picBand.Picture(), nullptr);
  EXPECT_EQ(window.lblBrightnessValue.Caption(), "100 %");
  EXPECT_EQ(window.lblHueValue.Caption(), "0");
}

TEST_F(ImageWindowLoad, TheLoggingSettingIsInForceFromTheStart) {
  // The setting is stored before Start because the window reads it while loading.
  modSharedCode::WriteSetting("Image Tinctoria", "Window", "Logging", "2");
  Start();
  EXPECT_EQ(modSharedCode::g_LogMode, 2);
  // g_LogMode is a global that outlives the window, so it is put back for the tests that follow.
  modSharedCode::g_LogMode = 0;
}

TEST_F(ImageWindowLoad, TheAboutBoxIsASplashOnceAfterTheSettingWentAway) {
  modSharedCode::RemoveSetting("Image Tinctoria", "Window", "Splash");
  // The splash is modal and appears inside Start, so its script has to be in place beforehand.
  m_ui.PlayModal<frmAbout>([](frmAbout& about) {
    EXPECT_EQ(about.lblName.Caption(), "Image Tinctoria\u2122");
    about.btnOK.UserClick();
  });
  Start();
  EXPECT_EQ(m_ui.ModalForms(), std::vector<std::string>{"frmAbout"});
  // The fallback passed here is 1, so a 0 can only come from a stored value. The next line uses
  // "missing" in the same way.
  EXPECT_EQ(modSharedCode::ReadSetting("Image Tinctoria", "Window", "Splash", "1"), "0");
  EXPECT_EQ(modSharedCode::ReadSetting("Image Tinctoria", "Window", "Logging", "missing"), "0");
  m_window->UserClose();
  Start();
  // The list of modal forms keeps growing through the test, so a count still at 1 means the second
  // Start showed no splash.
  EXPECT_EQ(m_ui.ModalForms().size(), 1u) << "not at the next opening";
}

TEST_F(ImageWindowLoad, WithoutTheColorizerOnlyAboutHelpAndCloseWork) {
  // This has to come before Start, which tries to create the Colorizer while loading.
  com::CallServerRegistration(TINCTORIA_COLORIZER_LIBRARY, "the Colorizer", true);
  m_ui.AnswerMsgBox(forms::vbOK);
  frmImageTinctoria& window = Start();
  ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
  const forms::MessageBoxRequest& box = m_ui.MessageBoxes()[0].request;
  EXPECT_EQ(box.prompt,
            "A required component of Tinctoria, Colorizer, cannot be initialised.\r\nTinctoria product will not work.");
  EXPECT_EQ(box.title, "Image Tinctoria");
  EXPECT_EQ(box.icon, forms::vbCritical);
  // The log writes the error number in hexadecimal: 1AD is 429, Visual Basic's number for this
  // error.
  EXPECT_EQ(LogLines().back(), "Error 1AD (ActiveX component can't create object) occured while loading IT");
  // Pointers to the common base class let one loop check sliders and buttons alike, and Name tells
  // which control failed.
  for (const forms::Control* off : std::initializer_list<const forms::Control*>{
           &window.slBrightness, &window.slSaturation, &window.slHue, &window.btnReset, &window.btnOpen,
           &window.btnSave, &window.btnSaveAs})
    EXPECT_FALSE(off->Enabled()) << off->Name();
  for (const forms::Control* on :
       std::initializer_list<const forms::Control*>{&window.btnAbout, &window.btnHelp, &window.btnCancel})
    EXPECT_TRUE(on->Enabled()) << on->Name();
  // The failure leaves the band without a picture, but the window stays open until the user closes
  // it.
  EXPECT_EQ(window.picBand.Picture(), nullptr);
  window.btnCancel.UserClick();
  EXPECT_FALSE(window.IsLoaded());
}

TEST_F(ImageWindowLoad, ClosingDeletesTheBandFilesStoresThePlacementAndBringsFrontPageBack) {
  frmImageTinctoria& window = Start();
  // The move gives the window a position of its own, so the stored value and the reopened window
  // can be told from the defaults.
  window.UserMove(1200, 900);
  window.btnCancel.UserClick();
  EXPECT_FALSE(window.IsLoaded());
  EXPECT_FALSE(Exists("C:\\Temp\\ColorBand.jpg"));
  EXPECT_FALSE(Exists("C:\\Temp\\pColorBand.jpg"));
  EXPECT_EQ(modSharedCode::ReadSetting("Image Tinctoria", "Window", "Left", ""), "1200");
  // State 0 is vbNormal. The empty fallback makes a setting that was not written fail the check.
  EXPECT_EQ(modSharedCode::ReadSetting("Image Tinctoria", "Window", "State", ""), "0");
  EXPECT_EQ(m_frontPage->TimesBroughtToTop(), 2) << "by the closing sequence, then by the Close button";
  EXPECT_EQ(LogLines().back(), "Unloading IT");
  EXPECT_TRUE(m_ui.MessageBoxes().empty());

  Start();
  EXPECT_EQ(m_window->Left(), 1200) << "the window reopens where it was";
}

}  // namespace
