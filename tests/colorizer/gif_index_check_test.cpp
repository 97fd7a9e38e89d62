#include "colorizer/gif_index_check.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "colorizer_fixtures.h"
#include "image_fixtures.h"
#include "imaging/gif_walker.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

using colorizer_fixtures::HandCodedGif;
using colorizer_fixtures::LzwCode;

void Check(const std::vector<std::uint8_t>& gif) { CheckGifIndices(gif, imaging::WalkGif(gif)); }

// The description of the error 481 the check raised, empty when it found nothing.
std::string Failure(const std::vector<std::uint8_t>& gif) {
  const auto raised = test_support::VbErrorOf([&] { Check(gif); });
  EXPECT_TRUE(raised.number == 0 || raised.number == win::vbErrInvalidPicture) << raised.number;
  return raised.description;
}

struct CodedCase {
  const char* name;
  int entries;
  int codeSize;
  std::vector<LzwCode> codes;
  const char* failure;  // part of the description, empty when the file is sound
};

void PrintTo(const CodedCase& c, std::ostream* os) { *os << c.name; }

class HandCodedGifs : public testing::TestWithParam<CodedCase> {};

TEST_P(HandCodedGifs, AreJudgedByTheirLiterals) {
  const CodedCase& c = GetParam();
  const std::string failure = Failure(HandCodedGif(c.entries, c.codeSize, 2, 2, c.codes));
  if (*c.failure == '\0')
    EXPECT_EQ(failure, "");
  else
    EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
}

// With a two-colour table and code size 2: clear is 4, end of data 5, codes 3 bits wide.
INSTANTIATE_TEST_SUITE_P(
    Codes, HandCodedGifs,
    testing::Values(CodedCase{"InRange", 2, 2, {{4, 3}, {0, 3}, {1, 3}, {6, 3}, {5, 3}}, ""},
                    CodedCase{"IndexTwoOfTwo", 2, 2, {{4, 3}, {0, 3}, {2, 3}, {5, 3}}, "GIF pixel index 2"},
                    CodedCase{"IndexThreeFirst", 2, 2, {{4, 3}, {3, 3}, {5, 3}}, "GIF pixel index 3"},
                    CodedCase{"IndexAfterClear", 2, 2, {{4, 3}, {0, 3}, {1, 3}, {4, 3}, {3, 3}, {5, 3}}, "index 3"},
                    CodedCase{"CodeBeyondTable", 2, 2, {{4, 3}, {0, 3}, {7, 3}, {5, 3}}, "Corrupt GIF image data"},
                    CodedCase{"TableCodeFirst", 2, 2, {{4, 3}, {6, 3}, {5, 3}}, "Corrupt GIF image data"},
                    CodedCase{"EndlessDataStops", 2, 2, {{4, 3}, {1, 3}, {0, 3}}, ""},
                    // A four-colour table under code size 8: literals up to 255 could appear.
                    CodedCase{"WideCodesInRange", 4, 8, {{256, 9}, {3, 9}, {257, 9}}, ""},
                    CodedCase{"WideCodesOutOfRange", 4, 8, {{256, 9}, {200, 9}, {257, 9}}, "index 200"}),
    [](const testing::TestParamInfo<CodedCase>& param) { return std::string(param.param.name); });

// Real encoders give two-colour GIFs code size 2, so their streams are followed in full,
// through every width change and table reset; none may be taken for a damaged file.
TEST(GifIndexCheck, AcceptsLongStreamsOfARealEncoder) {
  for (const int size : {3, 40, 300}) {
    image_fixtures::GifSpec recipe;
    recipe.width = size;
    recipe.height = size;
    recipe.globalEntries = 2;
    recipe.frames[0].width = size;
    recipe.frames[0].height = size;
    std::uint32_t noise = 7;
    for (int i = 0; i < size * size; ++i) {
      noise = noise * 1103515245u + 12345u;
      recipe.frames[0].indices.push_back(static_cast<std::uint8_t>((noise >> 16) & 1));
    }
    EXPECT_EQ(Failure(image_fixtures::MakeGif(recipe)), "") << size;
  }
}

TEST(GifIndexCheck, FindsAnOutOfRangeIndexWrittenByARealEncoder) {
  image_fixtures::GifSpec recipe;
  recipe.width = 64;
  recipe.height = 64;
  recipe.globalEntries = 2;
  recipe.frames[0].width = 64;
  recipe.frames[0].height = 64;
  recipe.frames[0].indices.assign(64 * 64, 1);
  recipe.frames[0].indices[64 * 50 + 7] = 3;  // the encoder's code size admits it
  EXPECT_NE(Failure(image_fixtures::MakeGif(recipe)).find("GIF pixel index 3"), std::string::npos);
}

}  // namespace
}  // namespace colorizer
