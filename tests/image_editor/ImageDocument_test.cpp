#include "image_editor/ImageDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_editor_fixture.h"
#include "imaging/picture.h"
#include "theme_store/modFPOLE.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace {
using namespace image_editor_test;

// Turns the nonzero-for-success result into the bool that MakeCopies expects of its fetch
// callback.
bool FetchFromFrontPage(const std::string& address, const std::string& localFile) {
  return modFPOLE::vtiGetDocToFile(address, localFile) != 0;
}

// The tests read 0 as "nothing was raised", so comparing with 0 is enough where the exact error
// does not matter.
int RaisedNumber(const std::function<void()>& action) { return test_support::VbErrorOf(action).number; }

class ImageDocumentTest : public ImageEditorTest {
 protected:
  ImageDocumentTest() { m_document.TempFolder = kTemp; }

  // Opens a disk file the user picked.
  void OpenDisk(const std::string& path) {
    // MakeCopies reads the kind and the path, so both are set before it. A failed ASSERT here
    // leaves only this helper, not the test that called it.
    m_document.SourceKind = kSourceDisk;
    m_document.TargetPath = path;
    ASSERT_TRUE(m_document.MakeCopies(FetchFromFrontPage));
  }
  // Changes the hue alone: with the first two settings at 100, a hue of 0 gives a GIF back byte
  // for byte. 75 is the JPEG quality.
  void Recolour(int hue) { m_document.Recolour(SliderSettings{100, 100, hue}, 75); }

  ImageDocument m_document;
};

TEST_F(ImageDocumentTest, TheCopiesLieInAFolderOfTheirOwnAndGoWithTheImage) {
  Put("C:\\Pics\\logo.gif", Gif());
  OpenDisk("C:\\Pics\\logo.gif");
  EXPECT_EQ(m_document.ImageName, "logo.gif");
  EXPECT_FALSE(m_document.IsJpeg);
  EXPECT_TRUE(m_document.PristineCopy.starts_with(kTemp)) << m_document.PristineCopy;
  // Straight in the temporary folder the copy could overwrite a file of the same name, so it needs
  // a folder in between.
  EXPECT_NE(m_document.PristineCopy, std::string(kTemp) + "logo.gif");
  EXPECT_TRUE(m_document.PristineCopy.ends_with("\\logo.gif"));
  // The prefix keeps the two copies apart by name: logo.gif is the pristine one, Templogo.gif the
  // working one.
  EXPECT_TRUE(m_document.WorkingFile.ends_with("\\Templogo.gif"));
  EXPECT_EQ(Read(m_document.PristineCopy), Gif());
  EXPECT_EQ(Read(m_document.WorkingFile), Gif());

  m_document.DeleteCopies();
  EXPECT_TRUE(m_document.PristineCopy.empty());
  EXPECT_TRUE(TempContents().empty()) << "the copies' folder goes too";
  EXPECT_EQ(Read("C:\\Pics\\logo.gif"), Gif());
}

TEST_F(ImageDocumentTest, AnImageKeptInTheTemporaryFolderOrNamedLikeTheBandIsNeverTouched) {
  // A file of this name in the temporary folder is not the document's. Opening an image also
  // called ColorBand.jpg would overwrite it if copies were placed directly there.
  const std::string band = std::string(kTemp) + "ColorBand.jpg";
  Put(band, "the colour band");
  Put("C:\\Pics\\ColorBand.jpg", Jpeg());
  OpenDisk("C:\\Pics\\ColorBand.jpg");
  EXPECT_TRUE(m_document.IsJpeg);
  Recolour(90);
  m_document.Save(nullptr);
  EXPECT_EQ(Read(band), "the colour band");
  EXPECT_EQ(Read("C:\\Pics\\ColorBand.jpg"), Read(m_document.WorkingFile));
  m_document.DeleteCopies();

  // Here the user's own image lies in the temporary folder. A copy made beside it under the same
  // name would be the image itself, and DeleteCopies would then delete it.
  const std::string kept = std::string(kTemp) + "photo.gif";
  Put(kept, Gif());
  OpenDisk(kept);
  Recolour(45);
  m_document.Save(nullptr);
  const std::string saved = Read(kept);
  m_document.DeleteCopies();
  EXPECT_TRUE(Exists(kept)) << "closing deletes the copies, not the user's file";
  EXPECT_EQ(Read(kept), saved);
}

// The sizes differ, 4x4 against 8x8, so the contents show which image each copy came from.
TEST_F(ImageDocumentTest, TwoImagesOfOneNameKeepTheirOwnCopies) {
  Put("C:\\A\\x.gif", Gif(4, 4));
  Put("C:\\B\\x.gif", Gif(8, 8));
  OpenDisk("C:\\A\\x.gif");
  ImageDocument other;
  other.TempFolder = kTemp;
  other.SourceKind = kSourceDisk;
  other.TargetPath = "C:\\B\\x.gif";
  ASSERT_TRUE(other.MakeCopies(FetchFromFrontPage));
  EXPECT_NE(other.PristineCopy, m_document.PristineCopy);
  EXPECT_EQ(Read(m_document.PristineCopy), Gif(4, 4));
  EXPECT_EQ(Read(other.PristineCopy), Gif(8, 8));
}

TEST_F(ImageDocumentTest, EveryRunStartsFromThePristineCopy) {
  Put("C:\\Pics\\a.gif", Gif());
  OpenDisk("C:\\Pics\\a.gif");
  Recolour(90);
  const std::string once = Read(m_document.WorkingFile);
  EXPECT_NE(once, Gif());
  // Were the second run to start from the working file, the hue would be turned by 90 twice and
  // the bytes would differ from the first run's.
  Recolour(90);
  EXPECT_EQ(Read(m_document.WorkingFile), once) << "settings are absolute, effects never add up";
  Recolour(0);
  EXPECT_EQ(Read(m_document.WorkingFile), Gif()) << "neutral settings give the image's own colours";
  Recolour(90);
  // Puts the pristine bytes back without a run, which is what Reset relies on.
  m_document.RevertWorkingFile();
  EXPECT_EQ(Read(m_document.WorkingFile), Gif());
}

TEST_F(ImageDocumentTest, ARunGivesThePictureOfTheFileItWrote) {
  Put("C:\\Pics\\photo.jpg", Jpeg(48, 40));
  Put("C:\\Pics\\logo.gif", Gif());
  for (const char* image : {"C:\\Pics\\photo.jpg", "C:\\Pics\\logo.gif"}) {
    OpenDisk(image);
    for (const int hue : {90, -30, 45}) {
      const forms::StdPicture picture = m_document.Recolour(SliderSettings{120, 80, hue}, 60);
      ASSERT_TRUE(picture) << image << " at " << hue;
      // Decodes the file afresh to compare with the returned picture. JPEG encoding loses detail,
      // so pixels taken from before the encoding would not equal those in the file.
      const imaging::Picture file = imaging::LoadPicture(std::string_view(m_document.WorkingFile));
      EXPECT_EQ(picture->format, file.format) << image;
      EXPECT_EQ(picture->width, file.width) << image;
      EXPECT_TRUE(picture->rgba == file.rgba) << image << " at " << hue;
    }
    // The same document is used for the next image, so the copies of this one go first.
    m_document.DeleteCopies();
  }
}

TEST_F(ImageDocumentTest, ARunLikeTheOneBeforeIsNotMadeAgainUntilTheCopiesChange) {
  Put("C:\\Pics\\photo.jpg", Jpeg(48, 40));
  OpenDisk("C:\\Pics\\photo.jpg");
  const SliderSettings neutral;
  ASSERT_TRUE(m_document.Recolour(neutral, 75));
  const std::string written = Read(m_document.WorkingFile);
  // Neutral settings do not mean an untouched file for a JPEG: it is still encoded again at the
  // quality asked for.
  EXPECT_NE(written, Jpeg(48, 40)) << "re-encoded at 75";
  // A repeated run would write the same bytes, so only the file's time can show that nothing was
  // written.
  const auto writtenAt = std::filesystem::last_write_time(Native(m_document.WorkingFile));
  // A skipped run returns an empty picture, so a caller has to keep the one it already shows.
  EXPECT_FALSE(m_document.Recolour(neutral, 75)) << "the working file holds that run already";
  EXPECT_EQ(std::filesystem::last_write_time(Native(m_document.WorkingFile)), writtenAt);
  // Quality is part of what makes two runs alike. Only the latest run is remembered, so going back
  // from 50 to 75 is a new run as well.
  EXPECT_TRUE(m_document.Recolour(neutral, 50)) << "another quality";
  EXPECT_TRUE(m_document.Recolour(neutral, 75));
  EXPECT_EQ(Read(m_document.WorkingFile), written);

  // Reverting, saving and reopening each change the copies, so the remembered run no longer
  // describes the working file and the same settings must run again.
  m_document.RevertWorkingFile();
  EXPECT_TRUE(m_document.Recolour(neutral, 75)) << "after Reset";
  EXPECT_EQ(Read(m_document.WorkingFile), written);
  m_document.Save(nullptr);
  EXPECT_TRUE(m_document.Recolour(neutral, 75)) << "from the saved image";
  m_document.DeleteCopies();
  OpenDisk("C:\\Pics\\photo.jpg");
  EXPECT_TRUE(m_document.Recolour(neutral, 75)) << "a new opening";
}

TEST_F(ImageDocumentTest, AFailedDiskSaveChangesNothing) {
  Put("C:\\Pics\\a.gif", Gif());
  OpenDisk("C:\\Pics\\a.gif");
  Recolour(90);
  // Takes the target's folder away so that the write fails.
  std::filesystem::remove_all(Native("C:\\Pics"));
  EXPECT_NE(RaisedNumber([&] { m_document.Save(nullptr); }), 0);
  // The pristine copy may be replaced only after the target is written; otherwise a failed save
  // would lose the colours that Reset goes back to.
  EXPECT_EQ(Read(m_document.PristineCopy), Gif()) << "Reset can still go back";
  Recolour(0);
  EXPECT_EQ(Read(m_document.WorkingFile), Gif());
}

TEST_F(ImageDocumentTest, ASavedImageBecomesThePristineCopy) {
  Put("C:\\Pics\\a.gif", Gif());
  OpenDisk("C:\\Pics\\a.gif");
  Recolour(90);
  const std::string recoloured = Read(m_document.WorkingFile);
  m_document.Save(nullptr);
  EXPECT_EQ(Read("C:\\Pics\\a.gif"), recoloured);
  // From here on Reset and later runs start from the saved colours, not from those the image was
  // opened with.
  EXPECT_EQ(Read(m_document.PristineCopy), recoloured);
}

TEST_F(ImageDocumentTest, WebImagesComeFromFrontPageAndGoBackIntoTheirFolder) {
  Put("C:\\Web\\images\\a.gif", Gif());
  fp::RunningFrontPage& frontPage = StartFrontPage();
  m_document.SourceKind = kSourceWeb;
  // The web's root is C:\Web, so this address stands for C:\Web\images\a.gif, the file written
  // above.
  m_document.TargetPath = std::string(kWebAddress) + "/images/a.gif";
  ASSERT_TRUE(m_document.MakeCopies(FetchFromFrontPage));
  EXPECT_EQ(m_document.ImageName, "a.gif");
  Recolour(120);
  const std::string recoloured = Read(m_document.WorkingFile);
  // A web image is saved through the web it belongs to, so Save needs the active web here; the
  // disk saves pass nullptr.
  m_document.Save(frontPage.App()->ActiveWeb().Get());
  EXPECT_EQ(Read("C:\\Web\\images\\a.gif"), recoloured);
  EXPECT_EQ(Read(m_document.PristineCopy), recoloured);
  // Cutting the pristine path at its last backslash gives the copies' folder. No upload copy may
  // be left below it after the save.
  EXPECT_FALSE(Exists(m_document.PristineCopy.substr(0, m_document.PristineCopy.rfind('\\')) + "\\Upload\\a.gif"));
}

TEST_F(ImageDocumentTest, AFailedWebSaveChangesNothing) {
  Put("C:\\Web\\images\\a.gif", Gif());
  fp::RunningFrontPage& frontPage = StartFrontPage();
  m_document.SourceKind = kSourceWeb;
  m_document.TargetPath = std::string(kWebAddress) + "/images/a.gif";
  ASSERT_TRUE(m_document.MakeCopies(FetchFromFrontPage));
  Recolour(120);
  std::filesystem::remove_all(Native("C:\\Web\\images"));
  EXPECT_EQ(RaisedNumber([&] { m_document.Save(frontPage.App()->ActiveWeb().Get()); }), win::vbErrPathNotFound);
  EXPECT_EQ(Read(m_document.PristineCopy), Gif());
}

TEST_F(ImageDocumentTest, AFetchTheWebRefusesForgetsTheImage) {
  StartFrontPage();
  m_document.SourceKind = kSourceWeb;
  // Outside the open web at C:\Web. The name itself is acceptable, so the refusal comes back as
  // false and clears the document; a bad name raises an error instead.
  m_document.TargetPath = "file:///C:/Elsewhere/a.gif";
  EXPECT_FALSE(m_document.MakeCopies(FetchFromFrontPage));
  EXPECT_EQ(m_document.SourceKind, kSourceNone);
  EXPECT_TRUE(m_document.TargetPath.empty());
  EXPECT_TRUE(m_document.WorkingFile.empty());
}

TEST_F(ImageDocumentTest, SaveAsWritesTheNewTargetBeforeTheDocumentFollowsIt) {
  Put("C:\\Pics\\a.jpeg", Jpeg());
  OpenDisk("C:\\Pics\\a.jpeg");
  Recolour(60);
  const std::string oldPristine = m_document.PristineCopy;
  // The folder does not exist, so the write fails. Target and pristine copy must still be the old
  // ones, which is why the document may change over only after the write.
  EXPECT_NE(RaisedNumber([&] { m_document.SaveAs(kSourceDisk, "C:\\Missing\\b.jpg", false, nullptr); }), 0);
  EXPECT_EQ(m_document.TargetPath, "C:\\Pics\\a.jpeg");
  EXPECT_EQ(m_document.PristineCopy, oldPristine);
  EXPECT_EQ(Read(oldPristine), Jpeg());

  m_document.SaveAs(kSourceDisk, "C:\\Pics\\b.jpg", false, nullptr);
  EXPECT_EQ(m_document.TargetPath, "C:\\Pics\\b.jpg");
  EXPECT_EQ(m_document.ImageName, "b.jpg");
  // The copies follow the new name, and the old pristine copy is removed rather than left behind.
  // The original a.jpeg keeps its contents.
  EXPECT_TRUE(m_document.PristineCopy.ends_with("\\b.jpg"));
  EXPECT_FALSE(Exists(oldPristine));
  EXPECT_EQ(Read("C:\\Pics\\b.jpg"), Read(m_document.WorkingFile));
  EXPECT_EQ(Read("C:\\Pics\\a.jpeg"), Jpeg());
}

TEST_F(ImageDocumentTest, SaveAsReplacesOnlyAFileTheUserAgreedToReplace) {
  Put("C:\\Pics\\a.jpeg", Jpeg());
  OpenDisk("C:\\Pics\\a.jpeg");
  Recolour(60);
  // Made after the dialog gave the name back as a new file's.
  Put("C:\\Pics\\b.jpg", "someone else's");
  // The third argument says whether the user agreed to replace a file. With false, a file that has
  // appeared since the dialog closed raises an error and keeps its contents.
  EXPECT_EQ(RaisedNumber([&] { m_document.SaveAs(kSourceDisk, "C:\\Pics\\b.jpg", false, nullptr); }),
            win::vbErrFileAlreadyExists);
  EXPECT_EQ(Read("C:\\Pics\\b.jpg"), "someone else's");
  EXPECT_EQ(m_document.TargetPath, "C:\\Pics\\a.jpeg");

  m_document.SaveAs(kSourceDisk, "C:\\Pics\\b.jpg", true, nullptr);
  EXPECT_EQ(Read("C:\\Pics\\b.jpg"), Read(m_document.WorkingFile));
  EXPECT_EQ(m_document.TargetPath, "C:\\Pics\\b.jpg");
}

struct RefusedName {
  const char* name;
  ImageSourceKind kind;
  // A std::string rather than a char pointer, because one case has a NUL inside it.
  std::string target;
};

class ImageDocumentRefusedNames : public ImageEditorTest, public testing::WithParamInterface<RefusedName> {};

TEST_P(ImageDocumentRefusedNames, NothingIsWrittenOutsideTheCopiesFolder) {
  Put("C:\\Web\\x.gif", Gif());
  // FrontPage runs with its web open, so the web cases are refused for their names and not for
  // want of a web.
  StartFrontPage();
  ImageDocument document;
  document.TempFolder = kTemp;
  document.SourceKind = GetParam().kind;
  document.TargetPath = GetParam().target;
  EXPECT_EQ(RaisedNumber([&] { document.MakeCopies(FetchFromFrontPage); }), win::vbErrBadFileName);
  // The name is checked before anything is created, so not even an empty copies' folder remains.
  EXPECT_TRUE(TempContents().empty());
}

// Web names are what follows the last slash, disk names what follows the last backslash, so each
// can still hide the other separator: "..\..\x.gif" would climb two folders out of the copies'
// folder. The length 25 covers 20 characters, the NUL and ".txt"; without it the string would end
// at the NUL as a plain x.gif. The literal with \x01 is split because "eb" are hex digits and
// would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Names, ImageDocumentRefusedNames,
    testing::Values(RefusedName{"WebNameWithBackslashes", kSourceWeb, "file:///C:/Web/..\\..\\x.gif"},
                    RefusedName{"WebNameOfDots", kSourceWeb, "file:///C:/Web/images/.."},
                    RefusedName{"WebAddressEndingInSlash", kSourceWeb, "file:///C:/Web/images/"},
                    RefusedName{"WebAddressWithNul", kSourceWeb, std::string("file:///C:/Web/x.gif\0.txt", 25)},
                    RefusedName{"WebAddressWithControlCharacter", kSourceWeb,
                                "file:///C:/W\x01"
                                "eb/x.gif"},
                    RefusedName{"DiskNameWithSlash", kSourceDisk, "C:\\Web\\../x.gif"},
                    RefusedName{"DiskNameOfDots", kSourceDisk, "C:\\Web\\.."}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
