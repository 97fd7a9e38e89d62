#pragma once
// Reading image file names out of stylesheet values such as url( 'abanner.gif' ). Positions
// are 1-based, as the theme reader counts them.

#include <optional>
#include <string>

// The position of the first character at or after `start` that is not a blank (space, CR, LF,
// tab, vertical tab), or 0 when there is none or `start` lies beyond the end.
int IgnoreWhiteSpaces(const std::string& text, int start);

// The text without blanks at its start and end.
std::string TrimWhiteSpaces(const std::string& text);

// The file named by a url(...) value, quotes and surrounding blanks taken off; nothing when the
// value is not of that form (none, a colour, "url(" without ")", ...).
std::optional<std::string> ExtractUrlFileName(const std::string& value);
