/*
 * Both functions scan the text once with an index; SplitCommandLine takes the program name off the
 * front by its own rule and appends what SplitArguments finds in the remainder.
 */
#include "command_line.h"

namespace win {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size()) break;

    std::string argument;
    bool quoted = false;
    // Quotes may open and close inside an argument, so a"b c"d gives ab cd; an unclosed quote runs
    // to the end of the text.
    while (i < text.size() && (quoted || !IsBlank(text[i]))) {
      if (text[i] == '\\') {
        std::size_t backslashes = 0;
        while (i < text.size() && text[i] == '\\') ++backslashes, ++i;
        if (i < text.size() && text[i] == '"') {
          argument.append(backslashes / 2, '\\');
          // Three backslashes before a quote keep one, and the odd one makes the quote literal,
          // leaving quoted unchanged.
          if (backslashes % 2 == 1) {
            argument += '"';
            ++i;
          }
          // An even run leaves the quote to the branch below.
        } else {
          argument.append(backslashes, '\\');
        }
      } else if (text[i] == '"') {
        ++i;
        if (quoted && i < text.size() && text[i] == '"') {
          argument += '"';
          ++i;
        }
        quoted = !quoted;
      } else {
        argument += text[i++];
      }
    }
    // Pushed even when empty, so a bare "" still counts as an argument.
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::vector<std::string> SplitCommandLine(std::string_view text) {
  std::string program;
  std::size_t i = 0;
  if (!text.empty() && text[0] == '"') {
    const std::size_t close = text.find('"', 1);
    // Without a closing quote the name takes the whole rest, leaving no arguments.
    program = text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    i = close == std::string_view::npos ? text.size() : close + 1;
  } else {
    while (i < text.size() && !IsBlank(text[i])) program += text[i++];
  }
  std::vector<std::string> arguments{std::move(program)};
  for (std::string& argument : SplitArguments(text.substr(i))) arguments.push_back(std::move(argument));
  return arguments;
}

}  // namespace win
