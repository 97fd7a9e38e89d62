// The sliders recolour the band while dragged and the image once let go; the quality factor
// keeps to 1 to 100.

#include <gtest/gtest.h>

#include <string>

#include "frmImageTinctoria_fixture.h"

namespace {
using namespace image_editor_test;

using ImageWindowSliders = ImageWindowTest;

TEST_F(ImageWindowSliders, DraggingMovesTheBandAndLettingGoRecoloursTheImageOnce) {
  Put("C:\\Pics\\photo.jpg", Jpeg(64, 48));
  frmImageTinctoria& window = Start();
  OpenFromDisk("C:\\Pics\\photo.jpg");
  // Opening the file may log runs of its own, so the test compares with this count and not with
  // zero.
  const int runsAtOpening = TimesLogged("Processing file...");
  const forms::StdPicture shownBefore = window.picImage.Picture();
  forms::StdPicture band = window.picBand.Picture();
  // Each value is compared with the band of the step before, so a band that moved only once would
  // fail at the second value.
  for (const int value : {120, 150, 180, 200}) {
    window.slBrightness.UserScrollTo(value);
    EXPECT_EQ(window.lblBrightnessValue.Caption(), std::to_string(value) + " %");
    EXPECT_NE(window.picBand.Picture(), band) << "the band follows at " << value;
    band = window.picBand.Picture();
  }
  EXPECT_EQ(TimesLogged("Processing file..."), runsAtOpening) << "not while dragging";
  EXPECT_EQ(window.picImage.Picture(), shownBefore);
  window.slBrightness.UserRelease();
  EXPECT_EQ(TimesLogged("Processing file..."), runsAtOpening + 1);
  EXPECT_EQ(window.Document().ChangeCount, 1);
  EXPECT_NE(window.picImage.Picture(), shownBefore);
  EXPECT_EQ(window.picBand.Picture(), band) << "letting go does not refresh the band";

  // A whole drag on another slider adds one more change, from 1 to 2, however far it goes.
  Drag(window.slHue, -45);
  EXPECT_EQ(window.lblHueValue.Caption(), "-45");
  EXPECT_EQ(window.Document().ChangeCount, 2);
}

// The change count stays 0 without an image, and that lets the window close without a question
// even though a slider has moved.
TEST_F(ImageWindowSliders, WithoutAnImageOnlyTheLabelAndTheBandMove) {
  frmImageTinctoria& window = Start();
  const forms::StdPicture band = window.picBand.Picture();
  Drag(window.slSaturation, 250);
  EXPECT_EQ(window.lblSaturationValue.Caption(), "250 %");
  EXPECT_NE(window.picBand.Picture(), band);
  EXPECT_EQ(TimesLogged("Processing file..."), 0);
  EXPECT_EQ(window.Document().ChangeCount, 0);
  window.UserClose();
  EXPECT_FALSE(window.IsLoaded()) << "closing does not ask";
  EXPECT_TRUE(m_ui.MessageBoxes().empty());
}

TEST_F(ImageWindowSliders, AFailedRunIsLoggedAndStillCounts) {
  Put("C:\\Pics\\a.gif", Gif());
  frmImageTinctoria& window = Start();
  OpenFromDisk("C:\\Pics\\a.gif");
  const forms::StdPicture shown = window.picImage.Picture();
  // A run reads the pristine copy, so removing it makes the next one fail with error 53, Visual
  // Basic's "File not found".
  std::filesystem::remove(Native(window.Document().PristineCopy));
  Drag(window.slHue, 90);
  EXPECT_TRUE(LogLines().back().starts_with("Error occured while applying parameters: 53 ")) << LogLines().back();
  EXPECT_TRUE(m_ui.MessageBoxes().empty());
  EXPECT_EQ(window.picImage.Picture(), shown);
  EXPECT_EQ(window.Document().ChangeCount, 1);
  // The failed run was counted as a change, so closing asks a question. The answer has to be
  // waiting before UserClose.
  m_ui.AnswerMsgBox(forms::vbNo);
  window.UserClose();
}

TEST_F(ImageWindowSliders, TheQualityFactorIsTheOneOfEachRun) {
  Put("C:\\Pics\\photo.jpg", Jpeg(64, 48));
  frmImageTinctoria& window = Start();
  OpenFromDisk("C:\\Pics\\photo.jpg");
  Drag(window.slHue, 90);
  // The size of the working file stands in for the quality: the same picture saved at factor 5
  // takes fewer bytes than at 75.
  const std::uintmax_t at75 = std::filesystem::file_size(Native(window.Document().WorkingFile));
  window.txtQF.UserSelectAll();
  window.txtQF.UserType("5");
  EXPECT_EQ(window.vsQF.Value(), 5);
  EXPECT_EQ(std::filesystem::file_size(Native(window.Document().WorkingFile)), at75)
      << "changing the factor does not recolour";
  // One degree further is enough to set off a new run, and that run is the first to use the factor
  // 5.
  Drag(window.slHue, 91);
  EXPECT_LT(std::filesystem::file_size(Native(window.Document().WorkingFile)), at75);
}

// `after` and `value` are checked separately, because the text box and the scroll bar must agree
// after each correction. `name` ends the test's name and must be unique.
struct QualityCase {
  const char* name;
  const char* before;  // the box's text, set by code
  bool selectAll;      // typing replaces it; otherwise the caret is at its end
  const char* typed;   // keys, "\b" for Backspace
  const char* after;
  int value;
};

class ImageWindowQuality : public ImageWindowTest, public testing::WithParamInterface<QualityCase> {};

TEST_P(ImageWindowQuality, TypingKeepsTheFactorBetweenOneAndAHundred) {
  Put("C:\\Pics\\photo.jpg", Jpeg());
  frmImageTinctoria& window = Start();
  OpenFromDisk("C:\\Pics\\photo.jpg");
  // The quality controls have to be showing for the JPEG before anything is typed; if they are
  // not, the test stops here.
  ASSERT_TRUE(window.frameQF.Visible());
  window.txtQF.SetText(GetParam().before);
  if (GetParam().selectAll) window.txtQF.UserSelectAll();
  window.txtQF.UserType(GetParam().typed);
  EXPECT_EQ(window.txtQF.Text(), GetParam().after);
  EXPECT_EQ(window.vsQF.Value(), GetParam().value);
}

// A 0 typed after 15 would give 150, so the box goes back to 15, while 10 becomes 100 and is kept.
// An empty box and a lone 0 both turn into 1. Of "x2y" only the 2 gets through, making 42 from 4.
INSTANTIATE_TEST_SUITE_P(Keys, ImageWindowQuality,
                         testing::Values(QualityCase{"AThirdDigitOverAHundredIsUndone", "15", false, "0", "15", 15},
                                         QualityCase{"AHundredIsTheMost", "10", false, "0", "100", 100},
                                         QualityCase{"ClearingTheBoxGivesOne", "75", false, "\b\b", "1", 1},
                                         QualityCase{"ALoneZeroGivesOne", "75", true, "0", "1", 1},
                                         QualityCase{"LettersAreIgnored", "4", false, "x2y", "42", 42}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ImageWindowSliders, TheArrowsStepTheFactorWithinOneToAHundred) {
  Put("C:\\Pics\\photo.jpg", Jpeg());
  frmImageTinctoria& window = Start();
  OpenFromDisk("C:\\Pics\\photo.jpg");
  EXPECT_EQ(window.txtQF.Text(), "75");
  // The bar runs upside down: a step towards its Min raises the factor from 75 to 76. At 100 and
  // at 1 a further step outwards changes nothing.
  window.vsQF.UserLineTowardsMin();
  EXPECT_EQ(window.txtQF.Text(), "76") << "the up arrow raises the factor";
  window.txtQF.SetText("100");
  window.vsQF.UserLineTowardsMin();
  EXPECT_EQ(window.vsQF.Value(), 100);
  window.txtQF.SetText("1");
  window.vsQF.UserLineTowardsMax();
  EXPECT_EQ(window.vsQF.Value(), 1);
  EXPECT_EQ(window.txtQF.Text(), "1");
}

}  // namespace
