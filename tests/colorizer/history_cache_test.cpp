/*
 * Checks the cache that hands recoloured JPEG pixels to a following run. Keep stores a file's
 * identity with optional pixels, Take gives the pixels out once if the identity matches, and Wrote
 * compares against the identity, which outlives the pixels.
 */
#include "colorizer/history_cache.h"

#include <gtest/gtest.h>

namespace colorizer {
namespace {

// Two pixels in one row with three samples each make the six values.
JpegPixels SomePixels() {
  JpegPixels pixels;
  pixels.info.width = 2;
  pixels.info.height = 1;
  pixels.samples = {1, 2, 3, 4, 5, 6};
  return pixels;
}

const FileIdentity kWritten{1, 42, 6, 100, 200};

TEST(HistoryCache, GivesThePixelsOnlyForTheFileTheyWereWrittenTo) {
  HistoryCache cache;
  EXPECT_FALSE(cache.Take(kWritten));

  cache.Keep(kWritten, SomePixels());
  const std::optional<JpegPixels> taken = cache.Take(kWritten);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->samples, SomePixels().samples);
  EXPECT_FALSE(cache.Take(kWritten)) << "taken pixels leave the cache";

  // One field off by one is enough to make it another file.
  FileIdentity changed = kWritten;
  changed.changedNs += 1;
  for (const std::optional<FileIdentity>& other :
       {std::optional<FileIdentity>(changed), std::optional<FileIdentity>()}) {
    // The pixels are put back in each round because the Take calls below empty the cache.
    cache.Keep(kWritten, SomePixels());
    EXPECT_FALSE(cache.Take(other));
    EXPECT_FALSE(cache.Take(kWritten)) << "a miss drops the pixels too";
  }
}

TEST(HistoryCache, KnowsTheFileWrittenLastAfterEveryFormat) {
  HistoryCache cache;
  EXPECT_FALSE(cache.HasWritten());
  EXPECT_FALSE(cache.Wrote(kWritten));

  cache.Keep(kWritten, std::nullopt);  // a GIF, say: no pixels to keep
  EXPECT_TRUE(cache.HasWritten());
  EXPECT_TRUE(cache.Wrote(kWritten));
  EXPECT_FALSE(cache.Take(kWritten));
  EXPECT_TRUE(cache.Wrote(kWritten)) << "taking the pixels does not forget the file";

  FileIdentity other = kWritten;
  other.inode += 1;
  EXPECT_FALSE(cache.Wrote(other));
  EXPECT_FALSE(cache.Wrote(std::nullopt));
}

TEST(HistoryCache, AFileThatVanishedAfterWritingMatchesNothing) {
  HistoryCache cache;
  // A default identity stands for no file, so it must not match even itself.
  cache.Keep(FileIdentity{}, SomePixels());
  EXPECT_FALSE(cache.Wrote(FileIdentity{}));
  EXPECT_FALSE(cache.Take(FileIdentity{}));
}

}  // namespace
}  // namespace colorizer
