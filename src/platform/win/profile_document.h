#pragma once
// An INI file as the profile functions see it: every line kept as it is, so that a change
// rewrites only the lines it touches (comments, unknown sections, line ends all stay).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

class ProfileDocument {
 public:
  explicit ProfileDocument(std::string_view text);

  std::string Text() const;

  // Every section header in file order, duplicates included.
  std::vector<std::string> SectionNames() const;
  // The keys of the first section of that name, duplicates included; nullopt when missing.
  std::optional<std::vector<std::string>> KeyNames(std::string_view section) const;
  // The value of the first such key in the first such section, trimmed of blanks.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Each returns whether the text changed.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);
  // Replaces what the section holds by `lines` ("key=value"), creating the section if needed.
  bool ReplaceSection(std::string_view section, const std::vector<std::string>& lines);

 private:
  struct Line {
    std::string text;  // without its line end
    std::string end;   // "\r\n", "\n", "\r", or "" for a last line without one
  };
  struct Range {
    std::size_t header;  // index of the "[section]" line
    std::size_t end;     // one past its last line
  };

  std::optional<Range> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;
  // Where a new key goes: after the section's last entry, or after its header.
  std::size_t InsertionPoint(const Range& range) const;
  void InsertLine(std::size_t at, std::string text);

  std::vector<Line> m_lines;
};

}  // namespace win
