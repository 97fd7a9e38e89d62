/*
 * Tests ColourBand against a window without a screen: SetUp writes an original and a processed
 * band file into a temporary prefix and shows them in two controls, and Refresh redoes the
 * processed one. The cases check both the files on disk and the pictures in the controls. Those
 * that need processing register the Colorizer first.
 */
#include "theme_editor/ColourBand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "com/server.h"
#include "forms/forms.h"
#include "forms/headless_toolkit.h"
#include "resources/modResources.h"
#include "scoped_prefix.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace {

constexpr const char* kTemp = "C:\\Temp\\";

class BandWindow : public forms::Form {
 public:
  BandWindow() : Form("BandWindow") {}
  forms::PictureBox picBand{*this, "picBand"};
  forms::Image imgBand{*this, "imgBand"};
};

class ColourBandTest : public testing::Test {
 protected:
  ColourBandTest() { std::filesystem::create_directories(m_prefix.DriveC() / "Temp"); }
  // Left out of the constructor so that one case can run without the registration.
  static void RegisterColorizer() { com::CallServerRegistration(TINCTORIA_COLORIZER_LIBRARY, "the Colorizer", false); }
  std::string Read(const char* name) const { return test_support::ReadNativeFile(m_prefix.DriveC() / "Temp" / name); }

  // Declared first, so the prefix is in place before the other members are built and is removed
  // after they are gone.
  test_support::ScopedPrefix m_prefix;
  forms::HeadlessToolkit m_ui;
  BandWindow m_window;
  ColourBand m_band;
};

// How far apart two pictures of one size are, at most, in any channel.
int LargestDifference(const forms::StdPicture& a, const forms::StdPicture& b) {
  int largest = 0;
  // Walks the bytes of a and indexes b alike, so b must be at least as large. Alpha is compared
  // along with the colours.
  for (std::size_t i = 0; i < a->rgba.size(); ++i) largest = std::max(largest, std::abs(a->rgba[i] - b->rgba[i]));
  return largest;
}

TEST_F(ColourBandTest, NeutralSettingsShowTwoAlikeBandsAndTheHueTurnsOnlyTheProcessedOne) {
  RegisterColorizer();
  m_band.SetUp(kTemp, m_window.imgBand, m_window.picBand, 100, 100, 0);
  const auto resource = modResources::LoadResData(101, "COLORBAND");
  // The original band is the resource byte for byte, not a re-encoded picture.
  EXPECT_EQ(Read("ColorBand.jpg"), std::string(resource.begin(), resource.end()));
  EXPECT_EQ(m_band.ResultFile(), std::string(kTemp) + "pColorBand.jpg");
  const forms::StdPicture original = m_window.imgBand.Picture();
  ASSERT_NE(m_window.picBand.Picture(), nullptr);
  EXPECT_LE(LargestDifference(original, m_window.picBand.Picture()), 24)
      << "only the JPEG's own loss, its blocks blurring the one-pixel rows";

  // The third argument is the hue. Half a turn must move some channel by more than 200 of 255, far
  // beyond the 24 allowed for JPEG loss.
  m_band.Refresh(100, 100, 180);
  EXPECT_GT(LargestDifference(original, m_window.picBand.Picture()), 200);
  EXPECT_EQ(m_window.imgBand.Picture(), original);
}

TEST_F(ColourBandTest, OpeningAgainRewritesBothFilesAndClosingDeletesThem) {
  RegisterColorizer();
  m_band.SetUp(kTemp, m_window.imgBand, m_window.picBand, 100, 100, 0);
  // Spoiling both files shows that the second SetUp really writes them, rather than keeping files
  // that already exist.
  test_support::WriteNativeFile(m_prefix.DriveC() / "Temp" / "ColorBand.jpg", "spoilt");
  test_support::WriteNativeFile(m_prefix.DriveC() / "Temp" / "pColorBand.jpg", "spoilt");
  ColourBand again;
  again.SetUp(kTemp, m_window.imgBand, m_window.picBand, 150, 100, 0);
  EXPECT_NE(Read("ColorBand.jpg"), "spoilt");
  EXPECT_NE(Read("pColorBand.jpg"), "spoilt");
  again.DeleteFiles();
  EXPECT_FALSE(std::filesystem::exists(m_prefix.DriveC() / "Temp" / "ColorBand.jpg"));
  EXPECT_FALSE(std::filesystem::exists(m_prefix.DriveC() / "Temp" / "pColorBand.jpg"));
}

TEST_F(ColourBandTest, WithoutTheColorizerTheSetUpFailsWith429AndNoProcessedBandIsShown) {
  EXPECT_EQ(
      test_support::VbErrorOf([&] { m_band.SetUp(kTemp, m_window.imgBand, m_window.picBand, 100, 100, 0); }).number,
      win::vbErrCantCreateObject);
  // A refresh after the failed set-up must neither throw nor show a picture.
  m_band.Refresh(100, 100, 90);
  EXPECT_EQ(m_window.picBand.Picture(), nullptr);
}

TEST_F(ColourBandTest, ARefreshThatFailsKeepsThePreviousPicture) {
  RegisterColorizer();
  m_band.Refresh(100, 100, 90);  // before the set-up: nothing
  EXPECT_EQ(m_window.picBand.Picture(), nullptr);
  m_band.SetUp(kTemp, m_window.imgBand, m_window.picBand, 100, 100, 0);
  const forms::StdPicture shown = m_window.picBand.Picture();
  // Without its source file the refresh cannot succeed; the control must go on holding the picture
  // it had, and no error reaches the caller.
  std::filesystem::remove(m_prefix.DriveC() / "Temp" / "ColorBand.jpg");
  m_band.Refresh(100, 100, 90);
  EXPECT_EQ(m_window.picBand.Picture(), shown);
}

}  // namespace
