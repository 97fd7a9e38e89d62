/*
 * Checks that RecolorImage picks the recolourer by the image's own bytes, by comparing its output
 * with that of the format's recolourer or, for JPEG, with the expected encoding. The optional
 * pixels are filled by a JPEG run and emptied by others.
 */
#include "colorizer/image_recolor.h"

#include <gtest/gtest.h>

#include "colorizer/bmp_recolor.h"
#include "colorizer/gif_recolor.h"
#include "colorizer/png_recolor.h"
#include "colorizer_fixtures.h"
#include "image_fixtures.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

using colorizer_fixtures::Bytes;

const ColorTransform kTransform({90.0, 0.5, 1.2});

TEST(ImageRecolor, EachFormatGoesToItsOwnRecolourer) {
  const Bytes gif = image_fixtures::MakeGif(image_fixtures::GifSpec{});
  const Bytes png = image_fixtures::MakePng(image_fixtures::PngSpec{});
  const Bytes bmp = image_fixtures::MakeBmp(image_fixtures::BmpSpec{});
  const Bytes jpeg = colorizer_fixtures::PhotoJpeg({});
  std::optional<JpegPixels> pixels;

  EXPECT_EQ(RecolorImage(jpeg, kTransform, 60, &pixels),
            colorizer_fixtures::ExpectedJpeg(jpeg, {{90.0, 0.5, 1.2}}, 60));
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->info.width, 96);

  // A run on another format leaves no JPEG pixels behind for a chain to pick up.
  EXPECT_EQ(RecolorImage(gif, kTransform, 60, &pixels), RecolorGif(gif, kTransform));
  EXPECT_FALSE(pixels);
  EXPECT_EQ(RecolorImage(png, kTransform, 60, &pixels), RecolorPng(png, kTransform));
  EXPECT_EQ(RecolorImage(bmp, kTransform, 60, &pixels), RecolorBmp(bmp, kTransform));
  EXPECT_FALSE(pixels);
}

TEST(ImageRecolor, AnythingElseIsRefused) {
  // Covers no bytes at all, a GIF signature cut after three letters, and longer data that matches
  // no format; short input must be refused with the same message.
  for (const Bytes& bytes : {Bytes{}, Bytes{'G', 'I', 'F'}, Bytes{0x00, 0x00, 0x01, 0x00}, Bytes(100, 'x')}) {
    std::optional<JpegPixels> pixels;
    const auto raised = test_support::VbErrorOf([&] { RecolorImage(bytes, kTransform, 75, &pixels); });
    EXPECT_EQ(raised.number, win::vbErrInvalidPicture) << bytes.size() << " bytes";
    EXPECT_EQ(raised.description, "Not a GIF, JPEG, PNG or BMP image");
  }
}

}  // namespace
}  // namespace colorizer
