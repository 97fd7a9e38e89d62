/*
 * Checks the two text steps between an image's address and a file: decoding percent escapes, and
 * turning a file address with a drive into a Windows path.
 */
#include "image_editor/ImageAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace image_address;

struct DecodeCase {
  const char* name;
  std::string address;
  std::string decoded;
};

class ImageAddressDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(ImageAddressDecode, DecodesEachEscapeOnceLeftToRight) {
  EXPECT_EQ(DecodePercentEscapes(GetParam().address), GetParam().decoded);
}

// In "%25%2541" each %25 becomes a percent sign and 41 stays text, giving "%%41"; a second pass
// would wrongly make "%A". The NUL case gives its length, 3, because a plain literal would end at
// the NUL.
INSTANTIATE_TEST_SUITE_P(Addresses, ImageAddressDecode,
                         testing::Values(DecodeCase{"Blank", "file:///C:/My%20Pics/a.gif", "file:///C:/My Pics/a.gif"},
                                         DecodeCase{"AnyLetterCase", "a%2fb%2Fc", "a/b/c"},
                                         DecodeCase{"AnEscapedPercentIsNotReadAgain", "%25%2541", "%%41"},
                                         DecodeCase{"ThePercentAnEscapeMakesStartsNothing", "%2541", "%41"},
                                         DecodeCase{"NotHexadecimalStaysAsWritten", "100%zz.gif", "100%zz.gif"},
                                         DecodeCase{"CutShortStaysAsWritten", "a%2", "a%2"},
                                         DecodeCase{"NulComesThroughForTheDocumentToRefuse", "a%00b",
                                                    std::string("a\0b", 3)}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The scheme matches in any letter case, but a server name in place of the drive gives no disk
// path, nor does a relative address.
TEST(ImageAddress, OnlyFileAddressesAreDiskPaths) {
  EXPECT_EQ(DiskPathOfFileAddress("file:///C:/Pics/a.gif"), "C:\\Pics\\a.gif");
  EXPECT_EQ(DiskPathOfFileAddress("FILE:///D:/x/y.jpg"), "D:\\x\\y.jpg");
  EXPECT_EQ(DiskPathOfFileAddress("http://example.com/a.gif"), std::nullopt);
  EXPECT_EQ(DiskPathOfFileAddress("file://server/a.gif"), std::nullopt);
  EXPECT_EQ(DiskPathOfFileAddress("images/a.gif"), std::nullopt);
}

}  // namespace
