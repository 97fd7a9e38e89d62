// The library's resources: the string table word for word, and the pictures drawn for it in
// the formats and sizes their users expect.

#include "resources/modResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "imaging/bmp_codec.h"
#include "imaging/image_format.h"
#include "theme_editor/ElementKeys.h"
#include "win/vb_error.h"

namespace {

// Splits at each pair of line feeds: "a\n\nb" gives "a" and "b". For the last piece, end is npos
// and the count passed to substr is oversized, which substr cuts to the end of the text. Empty
// text gives one empty paragraph.
std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> paragraphs;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find("\n\n", start);
    paragraphs.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return paragraphs;
    start = end + 2;
  }
}

TEST(ResourcesTest, TheQuickReferenceCardHasItsNineParagraphsSeparatedByEmptyLines) {
  const std::string card = modResources::LoadResString(101);
  // Checked before splitting, because with CR LF line ends no two line feeds would be adjacent and
  // Paragraphs would find a single paragraph.
  EXPECT_EQ(card.find('\r'), std::string::npos) << "the resource holds line feeds only";
  const std::vector<std::string> paragraphs = Paragraphs(card);
  ASSERT_EQ(paragraphs.size(), 9u);
  EXPECT_EQ(paragraphs[0], "Follow the simple steps below and create a whole new look for your web site in seconds.");
  EXPECT_EQ(
      paragraphs[1],
      "Step 1: Bring up a FrontPage web and a page in that web that uses the theme you would like to edit. To "
      "edit a theme without applying it to the entire web, apply a theme to a selected page, then save the page.");
  EXPECT_EQ(paragraphs[3],
            "Step 3: Select a theme to edit in the Themes popup menu. Tip: Maximize the window so you can see all the "
            "theme graphics at once.");
  EXPECT_EQ(paragraphs[6],
            "Step 6: Change the color of other selected graphics by repeating steps 4 and 5. If a graphic is selected "
            "in multiple colorization operations, the color change is accumulated.");
  EXPECT_EQ(paragraphs[8], "See Glintmark Tinctoria Help file for more information.");
  // Paragraphs 1 to 7 are the numbered steps, between the introduction at 0 and the pointer to the
  // help at 8. Calling rfind with position 0 tests only the start of the text.
  for (std::size_t i = 1; i < 8; ++i) {
    EXPECT_EQ(paragraphs[i].rfind("Step " + std::to_string(i) + ": ", 0), 0u) << paragraphs[i];
    EXPECT_EQ(paragraphs[i].find('\n'), std::string::npos) << "one line per paragraph";
  }
}

TEST(ResourcesTest, TheModifiedThemeQuestionKeepsItsPlaceholderAndLineFeed) {
  // LoadResString returns "%1" unfilled, so putting in the theme name is left to whoever uses the
  // text.
  EXPECT_EQ(modResources::LoadResString(102), "Theme \"%1\" modified.\nDo you wish to save the changes ?");
}

TEST(ResourcesTest, AMissingResourceIsError326) {
  // Wrapping each load in a function lets one loop check loaders that differ in their arguments
  // and return types.
  struct Case {
    const char* what;
    std::function<void()> load;
    const char* description;
  };
  // String 102 exists but bitmap 102 does not, so identifiers count separately for each resource
  // type. Form pictures are looked up by name, and the error then quotes the name.
  for (const Case& c :
       {Case{"string", [] { modResources::LoadResString(103); }, "Resource with identifier '103' not found"},
        Case{"bitmap", [] { modResources::LoadResData(102, modResources::vbResBitmap); },
             "Resource with identifier '102' not found"},
        Case{"cursor", [] { modResources::LoadResCursor(1); }, "Resource with identifier '1' not found"},
        Case{"form picture", [] { modResources::LoadFormPicture("frmAbout.Image2"); },
             "Resource with identifier 'frmAbout.Image2' not found"}}) {
    try {
      c.load();
      // Records the failure without leaving the loop, so the remaining loaders are still checked.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const win::VbError& e) {
      EXPECT_EQ(e.Number(), 326) << c.what;
      EXPECT_EQ(e.Description(), c.description) << c.what;
    }
  }
}

TEST(ResourcesTest, TheToolbarBitmapIsA20By20SixteenColourBmp) {
  const auto bytes = modResources::LoadResData(101, modResources::vbResBitmap);
  ASSERT_EQ(imaging::DetectFormat(bytes), imaging::ImageFormat::Bmp);
  // The stored header is examined here, because the decoded picture below is RGBA and no longer
  // shows the bit depth or palette.
  const imaging::BmpLayout layout = imaging::WalkBmp(bytes);
  EXPECT_EQ(layout.width, 20);
  EXPECT_EQ(layout.height, 20);
  EXPECT_EQ(layout.bitCount, 4);
  EXPECT_EQ(layout.paletteEntries, 16);
  const forms::StdPicture picture = modResources::LoadResPicture(101, modResources::vbResBitmap);
  ASSERT_NE(picture, nullptr);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < picture->rgba.size(); i += 4) {
    // Packs a pixel into one number, so 255, 128, 0 becomes 0xFF8000. Alpha is left out, as only
    // distinct colours count, and a palette of 16 cannot yield more than 16.
    colours.insert(picture->rgba[i] << 16 | picture->rgba[i + 1] << 8 | picture->rgba[i + 2]);
  }
  EXPECT_LE(colours.size(), 16u);
  EXPECT_GT(colours.size(), 4u) << "a picture, not a blank";
}

TEST(ResourcesTest, TheColourBandIsABaselineJpegStripThroughEveryHue) {
  const auto bytes = modResources::LoadResData(101, "COLORBAND");
  ASSERT_EQ(imaging::DetectFormat(bytes), imaging::ImageFormat::Jpeg);
  const forms::StdPicture band = forms::LoadPicture(bytes);
  ASSERT_EQ(band->width, 397);
  ASSERT_EQ(band->height, 7);
  // Red at the left end, green a third of the way, blue two thirds: the slider's hue turns them.
  const auto pixel = [&](int x) {
    // Row 3 is the middle of the 7 rows and each pixel takes 4 bytes, so x = 2 starts at (3 * 397
    // + 2) * 4 = 4772.
    const std::size_t at = static_cast<std::size_t>(3 * 397 + x) * 4;
    return std::vector<int>{band->rgba[at], band->rgba[at + 1], band->rgba[at + 2]};
  };
  // Gives the index of the strongest channel: 0 red, 1 green, 2 blue. JPEG is lossy, so exact
  // colour values would be too strict a test.
  const auto dominant = [](const std::vector<int>& rgb) {
    return static_cast<int>(std::max_element(rgb.begin(), rgb.end()) - rgb.begin());
  };
  // A third of 397 is about 132 and two thirds about 265, which gives the columns sampled here.
  EXPECT_EQ(dominant(pixel(2)), 0);
  EXPECT_EQ(dominant(pixel(132)), 1);
  EXPECT_EQ(dominant(pixel(265)), 2);
  // Above the full colours they grow paler, below them darker.
  const auto at = [&](int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y * 397 + x) * 4;
    return std::vector<int>{band->rgba[i], band->rgba[i + 1], band->rgba[i + 2]};
  };
  // Both samples come from the red end, in the top and bottom rows. In the pale one even the
  // weakest channel must exceed 150, as mixing in white lifts green and blue; in the dark one even
  // the strongest must stay below 100.
  const std::vector<int> pale = at(2, 0);
  const std::vector<int> dark = at(2, 6);
  EXPECT_GT(*std::min_element(pale.begin(), pale.end()), 150) << "pale red";
  EXPECT_LT(*std::max_element(dark.begin(), dark.end()), 100) << "dark red";
  EXPECT_THROW(modResources::LoadResData(102, "COLORBAND"), win::VbError);
}

TEST(ResourcesTest, TheLinkCursorIsA32By32MonochromeHandWithItsHotSpotOnTheFingertip) {
  const forms::MouseIcon cursor = modResources::LoadResCursor(101);
  ASSERT_NE(cursor, nullptr);
  const imaging::Picture& image = *cursor->image;
  ASSERT_EQ(image.width, 32);
  ASSERT_EQ(image.height, 32);
  int opaque = 0;
  // Each pixel must be fully transparent, or fully opaque and pure black or white. The colour of a
  // transparent pixel is ignored because it is not seen.
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    const int r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2], a = image.rgba[i + 3];
    EXPECT_TRUE(a == 0 || a == 255) << "alpha " << a;
    if (a == 0) continue;
    ++opaque;
    EXPECT_TRUE((r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255)) << r << "," << g << "," << b;
  }
  // Of the 1024 pixels more than 100 must be visible, so an empty cursor cannot pass.
  EXPECT_GT(opaque, 100);
  // Row times 32 plus column, times 4, finds the hot spot's pixel; adding 3 then reads its alpha.
  const std::size_t hot = static_cast<std::size_t>(cursor->hotspotY * 32 + cursor->hotspotX) * 4;
  EXPECT_EQ(image.rgba[hot + 3], 255) << "the hot spot lies on the hand";
  EXPECT_EQ(cursor->hotspotY, 0) << "the fingertip is the top of the hand";
}

struct FormPictureCase {
  const char* name;
  imaging::ImageFormat format;
  int width;
  int height;
};

// GoogleTest finds this overload through the argument's type, so it must stay in the same
// namespace as FormPictureCase. Failures then show the picture's name instead of the raw bytes of
// the struct.
void PrintTo(const FormPictureCase& c, std::ostream* os) { *os << c.name; }

class FormPictureTest : public testing::TestWithParam<FormPictureCase> {};

// The format is read from the stored bytes, while the size comes from decoding them, so a damaged
// file with a good signature is caught as well.
TEST_P(FormPictureTest, IsStoredInItsFormatAndSize) {
  const auto bytes = modResources::LoadFormPicture(GetParam().name);
  EXPECT_EQ(imaging::DetectFormat(bytes), GetParam().format);
  const forms::StdPicture picture = forms::LoadPicture(bytes);
  EXPECT_EQ(picture->width, GetParam().width);
  EXPECT_EQ(picture->height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FormPictureTest,
    testing::Values(FormPictureCase{"frmAbout.Image1", imaging::ImageFormat::Gif, 96, 96},
                    FormPictureCase{"frmPromptDuplicate.imgStop", imaging::ImageFormat::Png, 32, 32},
                    FormPictureCase{"frmPromptDuplicate.imgQuestion", imaging::ImageFormat::Png, 32, 32},
                    FormPictureCase{"frmPromptDuplicate.imgInformation", imaging::ImageFormat::Png, 32, 32}));

TEST(ResourcesTest, TheNoticeIconsAreRoundAndTellTheirKindsApart) {
  // Holds whole pixel buffers; two identical icons would collapse into one entry and leave the
  // count below 3.
  std::set<std::vector<std::uint8_t>> distinct;
  for (const char* name :
       {"frmPromptDuplicate.imgStop", "frmPromptDuplicate.imgQuestion", "frmPromptDuplicate.imgInformation"}) {
    const forms::StdPicture icon = forms::LoadPicture(modResources::LoadFormPicture(name));
    // Byte 3 is the alpha of the top left pixel. The centre, row 16 and column 16 of a 32-wide
    // icon, has its alpha at (16 * 32 + 16) * 4 + 3 = 2115.
    EXPECT_EQ(icon->rgba[3], 0) << name << ": the corner is transparent";
    EXPECT_EQ(icon->rgba[(16 * 32 + 16) * 4 + 3], 255) << name << ": the centre is opaque";
    distinct.insert(icon->rgba);
  }
  EXPECT_EQ(distinct.size(), 3u);
}

}  // namespace

namespace {

// Built from the byte range, so the length comes from the resource and the bytes stay in their
// stored encoding.
std::string TemplateText() {
  const std::span<const std::uint8_t> bytes = modResources::LoadResData(101, "TEMPLATE");
  return std::string(bytes.begin(), bytes.end());
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(ResourcesTest, ThePreviewTemplateIsAWindows1252PageNamingEveryElementOnce) {
  const std::string page = TemplateText();
  EXPECT_NE(page.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"),
            std::string::npos);
  EXPECT_NE(page.find("<title>Active graphics</title>"), std::string::npos);
  EXPECT_NE(page.find("<body background=\"#global/background-image#\">"), std::string::npos);
  ElementKeyTable keys;
  FillElementKeys(keys);
  for (int i = 0; i < kElementKeyCount; ++i) {
    const std::string& key = keys[static_cast<std::size_t>(i)];
    // The enclosing # signs stop a key from also being counted inside a longer key that begins or
    // ends with it.
    EXPECT_EQ(Occurrences(page, "#" + key + "#"), 1u) << key;
  }
  EXPECT_EQ(Occurrences(page, "src=\"#"), 37u) << "every element but the background is an image";
  // Joined with ">" and "<", a label must stand directly between tags, so "Up" is not satisfied by
  // a longer word that contains it.
  for (const char* label : {"Active<br>graphics", "Normal<br>graphics", "Global<br>graphics", "Banner",
                            "Vertical Nav. Bar", "Horizontal Nav. Bar", "Bullets", "Separator", "Quick links",
                            "Global Nav. Bar", "Normal", "Hovered", "Pushed", "Back", "Home", "Next", "Up"})
    EXPECT_NE(page.find(std::string(">") + label + "<"), std::string::npos) << label;
  EXPECT_EQ(Occurrences(page, ">Banner<"), 2u);
  EXPECT_EQ(Occurrences(page, ">Hovered<"), 3u) << "only the active vertical, horizontal and quick-link buttons";
}

}  // namespace
