/*
 * Keeps each clipboard format as a file of its own in one folder, with no state in memory, so each
 * call sees what is on disk at that moment. Failures to read, write or clear are raised as the one
 * clipboard error.
 */
#include "win/clipboard.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "win/files.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace win {
namespace {
namespace fs = std::filesystem;

fs::path ClipboardFolder() { return PrefixFolder() / "clipboard"; }

// The file name is the format number in decimal, so vbCFBitmap is stored as "2".
fs::path FormatFile(std::uint32_t format) { return ClipboardFolder() / std::to_string(format); }

[[noreturn]] void CantOpen() { throw VbError(vbErrCantOpenClipboard, "Can't open Clipboard"); }

}  // namespace

bool ClipboardHasFormat(std::uint32_t format) {
  std::error_code ec;
  return fs::is_regular_file(FormatFile(format), ec);
}

std::optional<std::string> GetClipboardData(std::uint32_t format) {
  const fs::path file = FormatFile(format);
  std::error_code ec;
  // A missing file means no data; an empty file gives an empty string instead.
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) CantOpen();
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) CantOpen();
  return data;
}

void SetClipboardData(std::uint32_t format, std::string_view data) {
  std::error_code ec;
  fs::create_directories(ClipboardFolder(), ec);
  if (ec) CantOpen();
  try {
    ReplaceNativeFileAtomically(FormatFile(format), data);
  } catch (const VbError&) {
    CantOpen();
  }
}

void ClearClipboard() {
  std::error_code ec;
  // A folder that does not exist is no error here, so clearing twice succeeds.
  fs::remove_all(ClipboardFolder(), ec);
  if (ec) CantOpen();
}

}  // namespace win
