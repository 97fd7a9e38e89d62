#pragma once
// The clipboard, as VB's Clipboard object offers it: data by format, the text formats as text.
// Like Windows' clipboard it is one for every program of the prefix, so what one process puts
// on it another reads; it lives in the prefix's "clipboard" folder, one file per format.
// A clipboard that cannot be read or written raises error 521 "Can't open Clipboard".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace win {

// The ClipboardConstants.
enum ClipboardFormat : std::uint32_t {
  vbCFText = 1,
  vbCFBitmap = 2,
  vbCFMetafile = 3,
  vbCFDIB = 8,
  vbCFPalette = 9,
  vbCFLink = 0xFFFFBF00,
  vbCFRTF = 0xFFFFBF01,
};

inline constexpr int vbErrCantOpenClipboard = 521;

// Clipboard.GetFormat: whether the clipboard holds data of `format`.
bool ClipboardHasFormat(std::uint32_t format);
// The data of `format`, or nothing when the clipboard holds none.
std::optional<std::string> GetClipboardData(std::uint32_t format);
// Puts `data` on the clipboard as `format`, beside what the other formats hold.
void SetClipboardData(std::uint32_t format, std::string_view data);
// Clipboard.Clear: every format goes.
void ClearClipboard();

}  // namespace win
