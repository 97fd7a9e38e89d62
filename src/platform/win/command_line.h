#pragma once
// Splitting a Windows command line into arguments by the rules of CommandLineToArgvW, so that
// a program started through the shell stand-in receives exactly the arguments it would on
// Windows, and no shell ever sees the text.

#include <string>
#include <string_view>
#include <vector>

namespace win {

// A whole command line: the first argument is the program name, which ends at the next blank or,
// when it starts with a quote, at the next quote; backslashes have no meaning in it. The rest
// follows SplitArguments. An empty line gives one empty name: CommandLineToArgvW would give the
// running program's own path there, which WinExec would start again, where Windows starts nothing.
std::vector<std::string> SplitCommandLine(std::string_view text);

// Arguments only (ShellExecute's parameters). Blanks and tabs separate arguments outside quotes;
// 2n backslashes before a quote give n backslashes and the quote opens or closes a quoted part;
// 2n+1 backslashes before a quote give n backslashes and a literal quote; other backslashes are
// literal; two quotes inside a quoted part give one literal quote and close the part.
std::vector<std::string> SplitArguments(std::string_view text);

}  // namespace win
