#pragma once
// A JPEG's picture, decoded straight into the picture's pixels: the one way both the picture
// loader and the picture stream turn a JPEG into a picture, so that both show it alike.

#include <cstdint>
#include <vector>

#include "imaging/jpeg_reader.h"
#include "imaging/picture.h"

namespace imaging {

// Decodes every row from `reader`, which has read the header and nothing more, into `pixels`:
// a buffer of the right size is used as it is (its pages touched already), any other resized.
// Raises as JpegReader does.
Picture JpegPicture(JpegReader& reader, std::vector<std::uint8_t> pixels = {});

}  // namespace imaging
