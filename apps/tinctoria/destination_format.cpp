/*
 * Compares the image format a destination's extension names with the format found in the source's
 * first bytes, and words the refusal when they differ. DestinationFormatProblem reads the source
 * after the name has proved to be a known image extension. An unknown format on either side gives
 * no objection.
 */
#include "destination_format.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "imaging/image_format.h"
#include "win/file_descriptor.h"

namespace tinctoria_cli {
namespace {

using imaging::ImageFormat;

struct Extension {
  std::string_view name;
  ImageFormat format;
};
// The order matters: UsualExtension takes the first row of a format, so jpg has to stay ahead of
// jpeg, and bmp ahead of dib.
constexpr Extension kExtensions[] = {
    {"gif", ImageFormat::Gif},   {"jpg", ImageFormat::Jpeg}, {"jpeg", ImageFormat::Jpeg}, {"jpe", ImageFormat::Jpeg},
    {"jfif", ImageFormat::Jpeg}, {"png", ImageFormat::Png},  {"bmp", ImageFormat::Bmp},   {"dib", ImageFormat::Bmp}};

// Native and Windows paths alike: the name is what follows the last separator of either kind.
ImageFormat FormatOfName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: "v1.2/photo" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return ImageFormat::Unknown;
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const Extension& known : kExtensions)
    if (known.name == extension) return known.format;
  return ImageFormat::Unknown;
}

// Read without a stream, whose first use would cost the run more than the bytes.
ImageFormat FormatOfContent(const std::string& nativeFile) {
  std::array<std::uint8_t, 16> head{};
  std::size_t got = 0;
  const win::FileDescriptor in(::open(nativeFile.c_str(), O_RDONLY | O_CLOEXEC));
  // A read may give fewer bytes than asked for, so it repeats until 16 are there or the file ends.
  // A file that cannot be opened leaves got at 0, and the detection sees an empty span.
  while (in.Get() >= 0 && got < head.size()) {
    const ssize_t n = ::read(in.Get(), head.data() + got, head.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return imaging::DetectFormat(std::span<const std::uint8_t>(head.data(), got));
}

std::string_view UsualExtension(ImageFormat format) {
  for (const Extension& known : kExtensions)
    if (known.format == format) return known.name;
  return {};
}

}  // namespace

std::string DestinationFormatProblem(const std::string& nativeSource, const std::string& destination) {
  const ImageFormat named = FormatOfName(destination);
  if (named == ImageFormat::Unknown) return {};
  const ImageFormat written = FormatOfContent(nativeSource);
  // A GIF source with "out.png" goes on to the message, which ends in "name it .gif"; "out.jpe"
  // for a JPEG source returns here.
  if (written == ImageFormat::Unknown || written == named) return {};
  return destination + " names a " + std::string(imaging::FormatName(named)) + " image, but the source is a " +
         std::string(imaging::FormatName(written)) + " image and is written as one; name it ." +
         std::string(UsualExtension(written));
}

}  // namespace tinctoria_cli
