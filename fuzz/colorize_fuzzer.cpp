// Any bytes as the source of a run: recoloured in their own format, and for a JPEG the chain's
// second step from the kept pixels. Only win::VbError may come out; what comes back must be
// whole.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "colorizer/color_transform.h"
#include "colorizer/image_recolor.h"
#include "colorizer/jpeg_recolor.h"
#include "imaging/image_format.h"
#include "win/vb_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> file(data, data + size);
  const colorizer::ColorTransform transform({-40.0, 1.3, 0.9});
  const imaging::ImageFormat format = imaging::DetectFormat(file);
  try {
    std::optional<colorizer::JpegPixels> pixels;
    const std::vector<std::uint8_t> result = colorizer::RecolorImage(file, transform, 75, &pixels);
    // Palette GIFs and all BMPs are rewritten inside a copy of themselves.
    if ((format == imaging::ImageFormat::Gif || format == imaging::ImageFormat::Bmp) && result.size() != size)
      __builtin_trap();
    if (pixels) {
      const std::size_t components = pixels->info.colorSpace == imaging::JpegColorSpace::Grey ? 1 : 3;
      if (pixels->samples.size() != static_cast<std::size_t>(pixels->info.width) * pixels->info.height * components)
        __builtin_trap();
      colorizer::RecolorJpeg(*pixels, transform, 50);
    }
  } catch (const win::VbError&) {
  }
  return 0;
}
