#pragma once
// The forms a registry file's text comes in: the ANSI text of REGEDIT4, the UTF-16 text regedit
// exports (with its byte-order mark), and the forms editors make of them that regedit does not
// read, each told apart so that a refusal can say what the file is.

#include <string>
#include <string_view>

#include "win/regedit_file.h"

namespace win {

// ANSI text passes as it is (`unicode` false, `decoded` empty); UTF-16 text is decoded into
// `decoded` as ANSI. False, with the line and what the file is, for UTF-8 with a byte-order
// mark, big-endian or unmarked UTF-16, and characters Windows-1252 cannot hold.
bool DecodeRegeditFile(std::string_view bytes, std::string& decoded, bool& unicode, RegeditError& error);

// UTF-16 little-endian data (string values written as hex in a version 5 file) as ANSI; false
// when it has an odd length, a broken surrogate pair or a character Windows-1252 cannot hold.
bool AnsiFromUtf16(std::string_view bytes, std::string& ansi);

}  // namespace win
