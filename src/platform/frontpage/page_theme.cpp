/*
 * Reads the theme a page names in its meta tag and writes that tag back. ReadPageTheme and
 * WritePageTheme both locate it through FindThemeTag, so the tag that is replaced is the one that
 * would be read. FormatContent and the parsing in ReadPageTheme mirror each other and share
 * kSettingBits and kFollowsWeb; a change to one side needs the same change on the other.
 */
#include "frontpage/page_theme.h"

#include "frontpage/theme_properties.h"
#include "win/ansi_text.h"

namespace fp::detail {
namespace {

constexpr std::string_view kFollowsWeb = ", default";
// The position in this array is the position of the digit in the tag: "1011" sets vivid colours,
// background image and CSS and leaves active graphics off. Another order would change the meaning
// of pages already written.
constexpr int kSettingBits[] = {fpThemeVividColors, fpThemeActiveGraphics, fpThemeBackgroundImage, fpThemeCSS};

// The value of attribute `name` inside one tag's text, quoted or not.
std::optional<std::string> AttributeOf(std::string_view tag, std::string_view name) {
  // The search runs on the lower-case copy and the value is cut from the original, so the two must
  // keep the same offsets.
  const std::string lower = win::ToLowerAscii(tag);
  for (std::size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
    // The name must follow white space and be followed by "=", so the "name" in "data-name=" is
    // passed over and the search goes on.
    const bool startsWord =
        at > 0 && (lower[at - 1] == ' ' || lower[at - 1] == '\t' || lower[at - 1] == '\n' || lower[at - 1] == '\r');
    std::size_t p = at + name.size();
    while (p < tag.size() && tag[p] == ' ') ++p;
    if (!startsWord || p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && tag[p] == ' ') ++p;
    if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
      const std::size_t close = tag.find(tag[p], p + 1);
      if (close == std::string_view::npos) return std::nullopt;
      return std::string(tag.substr(p + 1, close - p - 1));
    }
    const std::size_t end = tag.find_first_of(" \t\r\n>", p);
    return std::string(tag.substr(p, end == std::string_view::npos ? std::string_view::npos : end - p));
  }
  return std::nullopt;
}

struct TagPlace {
  std::size_t begin;
  std::size_t end;  // after ">"
  std::string content;
};

std::optional<TagPlace> FindThemeTag(std::string_view text) {
  const std::string lower = win::ToLowerAscii(text);
  for (std::size_t at = lower.find("<meta"); at != std::string::npos; at = lower.find("<meta", at + 1)) {
    const std::size_t close = text.find('>', at);
    // Without a ">" from here on no later tag can be closed either, so the search ends.
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(at, close - at);
    const std::optional<std::string> name = AttributeOf(tag, "name");
    if (!name || !win::EqualsIgnoreCase(*name, "Microsoft Theme")) continue;
    // A theme tag without content still counts as found. ReadPageTheme then reports no theme, but
    // WritePageTheme replaces the tag where it would otherwise add a second one.
    return TagPlace{at, close + 1, AttributeOf(tag, "content").value_or("")};
  }
  return std::nullopt;
}

std::string FormatContent(const PageTheme& theme) {
  std::string content = theme.name + " ";
  for (const int bit : kSettingBits) content += (theme.settings & bit) ? '1' : '0';
  if (theme.followsWeb) content += kFollowsWeb;
  return content;
}

}  // namespace

std::optional<PageTheme> ReadPageTheme(std::string_view pageText) {
  const std::optional<TagPlace> tag = FindThemeTag(pageText);
  if (!tag) return std::nullopt;
  std::string_view content = tag->content;
  PageTheme theme;
  // The suffix goes first, because the last blank would otherwise be the one inside it. "blends
  // 1011, default" becomes "blends 1011", then the digits "1011" and the name "blends".
  if (content.ends_with(kFollowsWeb)) {
    theme.followsWeb = true;
    content.remove_suffix(kFollowsWeb.size());
  }
  const std::size_t blank = content.rfind(' ');
  const std::string_view digits = blank == std::string_view::npos ? std::string_view() : content.substr(blank + 1);
  // The last word counts as settings only when it consists of 0 and 1, so a name of two words
  // without digits stays whole and its settings stay 0. Digits after the fourth are ignored.
  if (!digits.empty() && digits.find_first_not_of("01") == std::string_view::npos) {
    for (std::size_t i = 0; i < digits.size() && i < std::size(kSettingBits); ++i)
      if (digits[i] == '1') theme.settings |= kSettingBits[i];
    content = content.substr(0, blank);
  }
  theme.name = std::string(content);
  if (theme.name.empty() || win::EqualsIgnoreCase(theme.name, "none")) return std::nullopt;
  return theme;
}

std::string WritePageTheme(std::string_view pageText, const PageTheme& theme) {
  const std::string tag = "<meta name=\"Microsoft Theme\" content=\"" + FormatContent(theme) + "\">";
  std::string text(pageText);
  if (const std::optional<TagPlace> place = FindThemeTag(pageText))
    return text.replace(place->begin, place->end - place->begin, tag);
  const std::size_t headEnd = win::ToLowerAscii(pageText).find("</head>");
  if (headEnd != std::string::npos) return text.insert(headEnd, tag + "\r\n");
  return text.insert(0, tag + "\r\n");
}

}  // namespace fp::detail
