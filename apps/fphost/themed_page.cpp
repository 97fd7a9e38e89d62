/*
 * Turns a theme's folder and settings into stylesheet links and a few CSS rules, and puts them
 * into a page's HTML. ReadThemeLook picks the sheets and searches the graphics sheet with
 * ThemeImageOf for picture addresses; ThemedPageHtml then writes what it found into the text. A
 * missing file or picture just leaves out its link or rule.
 */
#include "themed_page.h"

#include "frontpage/theme_properties.h"
#include "win/ansi_text.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/vb_error.h"

#include <cctype>

namespace fphost {
namespace {

// A file that is missing or fails to read gives empty text, in which no property is found.
std::string ReadIfThere(const std::string& file) {
  try {
    return win::FileExists(file) ? win::ReadAllBytes(file) : std::string();
  } catch (const win::VbError&) {
    return {};
  }
}

// An address from a stylesheet goes into a style element of the page: nothing that could close
// the element or the declaration.
bool IsPlainAddress(std::string_view address) {
  return !address.empty() && address.find_first_of("<>\"'();{}\\") == std::string_view::npos;
}

}  // namespace

std::string ThemeImageOf(std::string_view styleSheet, std::string_view property) {
  // The search runs on lower-case copies, but the address is cut from the original at the same
  // offsets, so its case survives.
  const std::string lower = win::ToLowerAscii(styleSheet);
  const std::string wanted = win::ToLowerAscii(property);
  for (std::size_t at = lower.find(wanted); at != std::string::npos; at = lower.find(wanted, at + 1)) {
    // The match must be a whole property name: "x-list-image-1" fails at its start, and
    // "list-image-10" fails because no colon follows.
    const bool startsName = at == 0 || lower[at - 1] == '{' || lower[at - 1] == ';' ||
                            std::isspace(static_cast<unsigned char>(lower[at - 1]));
    std::size_t p = at + wanted.size();
    while (p < lower.size() && std::isspace(static_cast<unsigned char>(lower[p]))) ++p;
    if (!startsName || p >= lower.size() || lower[p] != ':') continue;
    const std::size_t end = lower.find_first_of(";}", p);
    const std::size_t open = lower.find("url(", p);
    // A url( beyond the end of this declaration belongs to another property. The first declaration
    // found decides; later ones are not tried.
    if (open == std::string::npos || (end != std::string::npos && open > end)) return {};
    const std::size_t close = lower.find(')', open);
    if (close == std::string::npos) return {};
    // For "separator-image: url( 'Rule.gif' );" this cuts " 'Rule.gif' " after the four characters
    // of "url("; trimming blanks and then quotes leaves "Rule.gif".
    std::string address(styleSheet.substr(open + 4, close - open - 4));
    const auto trim = [](std::string& text, const char* chars) {
      text.erase(0, text.find_first_not_of(chars));
      text.erase(text.find_last_not_of(chars) + 1);
    };
    trim(address, " \t\r\n");
    trim(address, "\"'");
    return address;
  }
  return {};
}

ThemeLook ReadThemeLook(const std::string& folder, const std::string& folderUrl, int settings) {
  ThemeLook look;
  look.backgroundImage = (settings & fp::fpThemeBackgroundImage) != 0;
  const std::string graph = (settings & fp::fpThemeActiveGraphics) ? "graph1.css" : "graph0.css";
  const std::string colour = (settings & fp::fpThemeVividColors) ? "color1.css" : "color0.css";
  // The order matters: between equal CSS rules the later sheet wins, so colours override theme.css
  // and graphics override both.
  for (const std::string& name : {std::string("theme.css"), colour, graph}) {
    if (win::FileExists(folder + "\\" + name)) look.styleSheets.push_back(folderUrl + "/" + name);
  }
  const std::string graphText = ReadIfThere(folder + "\\" + graph);
  const auto imageAddress = [&](std::string_view property) {
    const std::string image = ThemeImageOf(graphText, property);
    // An empty address is not plain either, so a property without a picture stays empty and gets
    // no rule.
    return IsPlainAddress(image) ? folderUrl + "/" + image : std::string();
  };
  look.bulletImage = imageAddress("list-image-1");
  look.lineImage = imageAddress("separator-image");
  return look;
}

std::string ThemedPageHtml(std::string_view pageText, const ThemeLook& look) {
  std::string links;
  for (const std::string& sheet : look.styleSheets)
    links += "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + sheet + "\">\r\n";
  std::string rules;
  if (!look.bulletImage.empty()) rules += "ul { list-style-image: url(\"" + look.bulletImage + "\"); }\r\n";
  if (!look.lineImage.empty())
    rules += "hr { border: none; height: 10px; background: url(\"" + look.lineImage + "\") repeat-x center; }\r\n";
  // Needs !important to win over the background that a linked sheet or the page itself sets.
  if (!look.backgroundImage) rules += "body { background-image: none !important; }\r\n";
  if (!rules.empty()) links += "<style type=\"text/css\">\r\n" + rules + "</style>\r\n";

  std::string html(pageText);
  // Inserting before the closing tag puts the links after the head's own styles; a page without
  // that tag gets them at its very start.
  const std::size_t headEnd = win::ToLowerAscii(html).find("</head>");
  return headEnd == std::string::npos ? links + html : html.insert(headEnd, links);
}

}  // namespace fphost
