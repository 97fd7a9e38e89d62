#pragma once
// What the JPEG reader reports and the writer takes back: geometry, colour space, sampling
// and the application and comment markers, so that a recoloured file keeps them.

#include <cstdint>
#include <vector>

namespace imaging {

// CMYK and YCCK sources are refused by the reader, so these are the only spaces in play.
enum class JpegColorSpace { Grey, YCbCr, Rgb };

struct JpegSampling {
  int horizontal = 1;
  int vertical = 1;
};

// An APP0..APP15 or COM marker, its payload without the marker and length bytes.
struct JpegMarker {
  int code = 0;  // 0xE0 + n for APPn, 0xFE for COM
  std::vector<std::uint8_t> data{};
};

inline constexpr int kJpegApp0 = 0xE0;
inline constexpr int kJpegComment = 0xFE;
inline constexpr int kJpegDefaultQuality = 75;

struct JpegInfo {
  int width = 0;
  int height = 0;
  int components = 0;  // 1 for Grey, 3 otherwise
  JpegColorSpace colorSpace = JpegColorSpace::YCbCr;
  std::vector<JpegSampling> sampling{};  // one per component, in frame order
  bool progressive = false;
  std::vector<JpegMarker> markers{};  // in file order, ICC APP2 and EXIF APP1 among them
};

}  // namespace imaging
