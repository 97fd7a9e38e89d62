#pragma once
// The system's strings are UTF-8 in memory; what it reads or writes as ANSI is Windows-1252
// on disk. Every byte maps to one character and back, so ANSI bytes read one per character
// round-trip exactly (the five bytes Windows-1252 leaves undefined map to U+0081 and so on).

#include <string>
#include <string_view>

namespace win {

std::string Utf8FromAnsi(std::string_view ansi);

// Characters without a Windows-1252 byte become '?', as WideCharToMultiByte does by default.
// Invalid UTF-8 bytes are taken one by one as Latin-1, so no input is ever refused.
std::string AnsiFromUtf8(std::string_view utf8);

// The Windows-1252 byte of a character, or -1 when the code page has none.
int AnsiByteOf(char32_t codePoint);

// ASCII-only case folding, which is what the ANSI name comparisons of the registry and the
// profile functions need for the names the system uses. Every case-blind comparison of names
// uses these, so that no byte above 127 ever changes with the process's locale.
char ToLowerAscii(char c);
std::string ToLowerAscii(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
// Byte order (bytes above 127 after ASCII) of the folded texts.
bool LessIgnoreCase(std::string_view a, std::string_view b);

}  // namespace win
