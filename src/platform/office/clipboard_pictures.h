#pragma once
// Pictures on the clipboard, as VB's Clipboard.SetData and GetData move a StdPicture: the
// picture formats hold an image file the picture loader reads.

#include <cstdint>
#include <memory>

#include "imaging/picture.h"
#include "win/clipboard.h"

namespace office {

// Puts `picture` on the clipboard as `format`, beside what the other formats hold.
void SetClipboardPicture(const imaging::Picture& picture, std::uint32_t format = win::vbCFBitmap);
// The picture the clipboard holds as `format`; nothing when it holds none. Raises error 481
// when what it holds is no picture.
std::shared_ptr<const imaging::Picture> GetClipboardPicture(std::uint32_t format);

}  // namespace office
