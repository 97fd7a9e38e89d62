#include "html/nesting_limit.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "win/ansi_text.h"

namespace html::detail {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsTagBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

bool StartsWithIgnoreCase(std::string_view text, std::size_t at, std::string_view prefix) {
  return win::StartsWithIgnoreCase(text.substr(at), prefix);
}

constexpr std::string_view kVoid[] = {"area",  "base",  "basefont", "bgsound", "br",    "col",     "embed",
                                      "frame", "hr",    "image",    "img",     "input", "keygen",  "link",
                                      "meta",  "param", "source",   "track",   "wbr",   "menuitem"};
// Elements whose start tag closes an open paragraph.
constexpr std::string_view kClosesParagraph[] = {
    "address",  "article",    "aside",   "blockquote", "center", "details", "dialog", "dir",  "div", "dl",
    "fieldset", "figcaption", "figure",  "footer",     "header", "hgroup",  "main",   "menu", "nav", "ol",
    "p",        "section",    "summary", "ul",         "h1",     "h2",      "h3",     "h4",   "h5",  "h6",
    "pre",      "listing",    "form",    "plaintext",  "table",  "hr",      "xmp",    "li",   "dd",  "dt"};
constexpr std::string_view kHeadings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
// Elements whose text is not markup, up to their own end tag.
constexpr std::string_view kRawText[] = {"script",   "style",    "xmp",   "iframe",  "noembed",
                                         "noframes", "noscript", "title", "textarea"};
// The formatting elements, which the parser opens again after an element that closed them.
constexpr std::string_view kFormatting[] = {"a",    "b", "big",   "code",   "em",     "font", "i",
                                            "nobr", "s", "small", "strike", "strong", "tt",   "u"};
// Elements that fence off the formatting elements opened outside them.
constexpr std::string_view kMarkers[] = {"applet", "object", "marquee", "template", "td", "th", "caption"};
constexpr std::string_view kSpecial[] = {"address",
                                         "applet",
                                         "article",
                                         "aside",
                                         "blockquote",
                                         "body",
                                         "button",
                                         "caption",
                                         "center",
                                         "colgroup",
                                         "dd",
                                         "details",
                                         "dialog",
                                         "dir",
                                         "div",
                                         "dl",
                                         "dt",
                                         "fieldset",
                                         "figcaption",
                                         "figure",
                                         "footer",
                                         "form",
                                         "frameset",
                                         "h1",
                                         "h2",
                                         "h3",
                                         "h4",
                                         "h5",
                                         "h6",
                                         "head",
                                         "header",
                                         "hgroup",
                                         "html",
                                         "li",
                                         "listing",
                                         "main",
                                         "marquee",
                                         "menu",
                                         "nav",
                                         "object",
                                         "ol",
                                         "p",
                                         "pre",
                                         "search",
                                         "section",
                                         "select",
                                         "summary",
                                         "table",
                                         "tbody",
                                         "td",
                                         "template",
                                         "tfoot",
                                         "th",
                                         "thead",
                                         "tr",
                                         "ul",
                                         "mi",
                                         "mo",
                                         "mn",
                                         "ms",
                                         "mtext",
                                         "annotation-xml",
                                         "foreignobject",
                                         "desc"};
constexpr std::string_view kDefaultScope[] = {"applet",         "caption",       "html", "table", "td", "th", "marquee",
                                              "object",         "template",      "mi",   "mo",    "mn", "ms", "mtext",
                                              "annotation-xml", "foreignobject", "desc"};

enum Trait : unsigned {
  kVoidElement = 1u << 0,
  kClosesParagraphElement = 1u << 1,
  kHeading = 1u << 2,
  kRawTextElement = 1u << 3,
  kFormattingElement = 1u << 4,
  kMarker = 1u << 5,
  kSpecialElement = 1u << 6,
  kDefaultScopeElement = 1u << 7,
  kForeignRoot = 1u << 8,
};

// What the reading needs to know of an element name, found with one look-up.
unsigned TraitsOf(std::string_view name) {
  static const std::unordered_map<std::string_view, unsigned> traits = [] {
    std::unordered_map<std::string_view, unsigned> table;
    auto mark = [&table](const auto& names, unsigned trait) {
      for (std::string_view each : names) table[each] |= trait;
    };
    mark(kVoid, kVoidElement);
    mark(kClosesParagraph, kClosesParagraphElement);
    mark(kHeadings, kHeading);
    mark(kRawText, kRawTextElement);
    mark(kFormatting, kFormattingElement);
    mark(kMarkers, kMarker);
    mark(kSpecial, kSpecialElement);
    mark(kDefaultScope, kDefaultScopeElement);
    mark(std::initializer_list<std::string_view>{"svg", "math"}, kForeignRoot);
    return table;
  }();
  const auto found = traits.find(name);
  return found == traits.end() ? 0 : found->second;
}

// The kinds of element that bound the search for an open element, as the parser's scopes do.
enum Fence : unsigned {
  kSpecialFence,  // any special element
  kItemFence,     // special elements other than address, div and p: what a list item looks past
  kDefaultFence,  // the default scope
  kButtonFence,   // the default scope and button
  kListFence,     // the default scope, ol and ul
  kTableFence,    // html, table and template
  kFenceCount
};

std::array<bool, kFenceCount> FencesOf(std::string_view name, unsigned traits) {
  std::array<bool, kFenceCount> fences{};
  fences[kSpecialFence] = (traits & kSpecialElement) != 0;
  fences[kItemFence] = fences[kSpecialFence] && name != "address" && name != "div" && name != "p";
  fences[kDefaultFence] = (traits & kDefaultScopeElement) != 0;
  fences[kButtonFence] = fences[kDefaultFence] || name == "button";
  fences[kListFence] = fences[kDefaultFence] || name == "ol" || name == "ul";
  fences[kTableFence] = name == "html" || name == "table" || name == "template";
  return fences;
}

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The parser opens every formatting element again that a paragraph or a block closed, at
// every paragraph and block after it: so many of them as may wait to be reopened.
constexpr std::size_t kMaxFormatting = 16;

// The elements open at a point of the text, as far as the reading follows them: the stack,
// the positions of each name in it and of the nearest fence of each kind, so that "the
// nearest open X in scope" is found without a scan, and the formatting elements the parser
// would open again.
class OpenElements {
 public:
  // What the parser's stack may hold: the open elements and the formatting ones it may reopen.
  std::size_t Depth() const { return m_stack.size() + m_formattingCount; }
  std::size_t FormattingCount() const { return m_formattingCount; }
  bool IsOpen(const std::string& name) const { return Nearest(name) != kNone; }
  bool Foreign() const { return m_foreign > 0; }
  const std::string* Top() const { return m_stack.empty() ? nullptr : &m_stack.back().name; }

  // `attributes` are the start tag's as written: with the name, they tell equal formatting
  // elements apart.
  void Push(const std::string& name, std::string_view attributes) {
    const unsigned traits = TraitsOf(name);
    Entry entry{name, traits, {}};
    const std::array<bool, kFenceCount> fences = FencesOf(name, traits);
    for (unsigned f = 0; f < kFenceCount; ++f) {
      if (fences[f])
        entry.nearestFence[f] = m_stack.size();
      else
        entry.nearestFence[f] = m_stack.empty() ? kNone : m_stack.back().nearestFence[f];
    }
    m_positions[name].push_back(m_stack.size());
    m_stack.push_back(std::move(entry));
    if (traits & kForeignRoot) ++m_foreign;
    if (traits & kMarker) m_formatting.emplace_back();
    if (traits & kFormattingElement) AddFormatting(name, name + std::string(attributes));
  }

  // Closes the nearest open element of any of these names, with everything opened after it,
  // unless a fence of that kind stands between it and the top (the element itself may be one).
  void CloseInScope(std::initializer_list<std::string_view> names, Fence fence) {
    std::size_t nearest = kNone;
    for (std::string_view name : names) {
      const std::size_t at = Nearest(std::string(name));
      if (at != kNone && (nearest == kNone || at > nearest)) nearest = at;
    }
    if (nearest == kNone) return;
    const std::size_t fenceAt = m_stack.back().nearestFence[fence];
    if (fenceAt == kNone || fenceAt <= nearest) PopTo(nearest);
  }

  void CloseTopIf(std::string_view name) {
    if (!m_stack.empty() && m_stack.back().name == name) PopTo(m_stack.size() - 1);
  }

  // An end tag or a new "a" ends the latest formatting element of that name.
  void ForgetFormatting(std::string_view name) {
    for (std::size_t i = m_formatting.size(); i-- > 0 && !m_formatting[i].IsMarker();) {
      if (m_formatting[i].name == name) {
        m_formatting.erase(m_formatting.begin() + static_cast<std::ptrdiff_t>(i));
        --m_formattingCount;
        return;
      }
    }
  }

 private:
  struct Entry {
    std::string name;
    unsigned traits;
    std::array<std::size_t, kFenceCount> nearestFence;
  };
  struct Formatting {
    std::string name;  // empty for a marker
    std::string key;   // the name and the attributes as written
    bool IsMarker() const { return name.empty(); }
  };

  std::size_t Nearest(const std::string& name) const {
    const auto found = m_positions.find(name);
    return found == m_positions.end() || found->second.empty() ? kNone : found->second.back();
  }

  // As the parser does, a fourth formatting element equal to three others since the last
  // marker takes the place of the earliest of them.
  void AddFormatting(const std::string& name, std::string key) {
    std::size_t equal = 0;
    std::size_t earliest = kNone;
    for (std::size_t i = m_formatting.size(); i-- > 0 && !m_formatting[i].IsMarker();) {
      if (m_formatting[i].key == key) {
        ++equal;
        earliest = i;
      }
    }
    if (equal >= 3) {
      m_formatting.erase(m_formatting.begin() + static_cast<std::ptrdiff_t>(earliest));
      --m_formattingCount;
    }
    m_formatting.push_back({name, std::move(key)});
    ++m_formattingCount;
  }

  void PopTo(std::size_t position) {
    while (m_stack.size() > position) {
      const Entry& top = m_stack.back();
      if (top.traits & kForeignRoot) --m_foreign;
      if (top.traits & kMarker) {
        while (!m_formatting.empty()) {
          const bool marker = m_formatting.back().IsMarker();
          if (!marker) --m_formattingCount;
          m_formatting.pop_back();
          if (marker) break;
        }
      }
      m_positions[top.name].pop_back();
      m_stack.pop_back();
    }
  }

  std::vector<Entry> m_stack;
  std::unordered_map<std::string, std::vector<std::size_t>> m_positions;
  std::vector<Formatting> m_formatting;
  std::size_t m_formattingCount = 0;
  std::size_t m_foreign = 0;  // open svg and math elements
};

class Reader {
 public:
  Reader(std::string_view text, std::size_t maxDepth) : m_text(text), m_maxDepth(maxDepth) {}

  std::optional<std::string> Run() {
    std::size_t i = 0;
    while (i < m_text.size()) {
      const std::size_t open = m_text.find('<', i);
      if (open == std::string_view::npos) break;
      i = Markup(open);
    }
    return std::move(m_limited);
  }

 private:
  // Reads the markup that starts with the "<" at `at`; returns where the reading goes on.
  std::size_t Markup(std::size_t at) {
    const std::size_t next = at + 1;
    if (StartsWithIgnoreCase(m_text, at, "<!--")) return Comment(at + 4);
    if (m_open.Foreign() && StartsWithIgnoreCase(m_text, at, "<![cdata[")) return After("]]>", at + 9);
    if (next < m_text.size() && (m_text[next] == '!' || m_text[next] == '?')) return After(">", next);
    if (next < m_text.size() && m_text[next] == '/') {
      if (next + 1 < m_text.size() && IsAsciiLetter(m_text[next + 1])) return EndTag(next + 1);
      return After(">", next);
    }
    if (next < m_text.size() && IsAsciiLetter(m_text[next])) return StartTag(at);
    return next;
  }

  std::size_t After(std::string_view closer, std::size_t from) const {
    const std::size_t end = m_text.find(closer, from);
    return end == std::string_view::npos ? m_text.size() : end + closer.size();
  }

  // "<!-->" and "<!--->" are comments already closed.
  std::size_t Comment(std::size_t from) const {
    if (from < m_text.size() && m_text[from] == '>') return from + 1;
    if (StartsWithIgnoreCase(m_text, from, "->")) return from + 2;
    return After("-->", from);
  }

  std::string Name(std::size_t& i) const {
    std::string name;
    while (i < m_text.size() && !IsTagBlank(m_text[i]) && m_text[i] != '/' && m_text[i] != '>')
      name += win::ToLowerAscii(m_text[i++]);
    return name;
  }

  // Reads the attributes up to the tag's ">"; returns the position after it and whether the
  // tag ends with "/>".
  std::pair<std::size_t, bool> Attributes(std::size_t i) const {
    bool selfClosing = false;
    while (i < m_text.size()) {
      const char c = m_text[i];
      if (c == '>') return {i + 1, selfClosing};
      selfClosing = c == '/';
      if (IsTagBlank(c) || c == '/') {
        ++i;
        continue;
      }
      // An attribute name (a leading "=" belongs to it), then maybe "=" and a value.
      ++i;
      while (i < m_text.size() && !IsTagBlank(m_text[i]) && m_text[i] != '/' && m_text[i] != '>' && m_text[i] != '=')
        ++i;
      std::size_t j = i;
      while (j < m_text.size() && IsTagBlank(m_text[j])) ++j;
      if (j >= m_text.size() || m_text[j] != '=') continue;
      for (++j; j < m_text.size() && IsTagBlank(m_text[j]);) ++j;
      if (j < m_text.size() && (m_text[j] == '"' || m_text[j] == '\'')) {
        const std::size_t close = m_text.find(m_text[j], j + 1);
        i = close == std::string_view::npos ? m_text.size() : close + 1;
      } else {
        while (j < m_text.size() && !IsTagBlank(m_text[j]) && m_text[j] != '>') ++j;
        i = j;
      }
    }
    return {m_text.size(), selfClosing};
  }

  std::size_t EndTag(std::size_t nameStart) {
    std::size_t i = nameStart;
    const std::string name = Name(i);
    const unsigned traits = TraitsOf(name);
    if (traits & kFormattingElement) {
      m_open.ForgetFormatting(name);
      m_open.CloseInScope({name}, kDefaultFence);
    } else if (name == "li") {
      m_open.CloseInScope({name}, kListFence);
    } else if (name == "p") {
      m_open.CloseInScope({name}, kButtonFence);
    } else if (name == "td" || name == "th" || name == "tr" || name == "tbody" || name == "thead" || name == "tfoot" ||
               name == "table") {
      m_open.CloseInScope({name}, kTableFence);
    } else if (traits & kSpecialElement) {
      m_open.CloseInScope({name}, kDefaultFence);
    } else {
      m_open.CloseInScope({name}, kSpecialFence);
    }
    return Attributes(i).first;
  }

  std::size_t StartTag(std::size_t at) {
    std::size_t i = at + 1;
    const std::string name = Name(i);
    const std::size_t attributes = i;
    const auto [end, selfClosing] = Attributes(i);
    if (name == "html" || name == "head" || name == "body") return end;
    if (name == "plaintext") return m_text.size();
    const unsigned traits = TraitsOf(name);
    const bool foreign = m_open.Foreign();
    CloseImplied(name, traits);
    if ((traits & kVoidElement) || (selfClosing && foreign) || (name == "form" && m_open.IsOpen("form"))) return end;
    if (m_open.Depth() >= m_maxDepth || ((traits & kFormattingElement) && m_open.FormattingCount() >= kMaxFormatting)) {
      Blank(at, end);
      return end;
    }
    if (!foreign && (traits & kRawTextElement)) return RawTextEnd(name, end);
    ImplyTableParts(name);
    m_open.Push(name, m_text.substr(attributes, end - attributes));
    return end;
  }

  // The start tags that close an open element of their own kind (or a paragraph) before they
  // open theirs, as far as that element is in scope.
  void CloseImplied(const std::string& name, unsigned traits) {
    if (traits & kClosesParagraphElement) m_open.CloseInScope({"p"}, kButtonFence);
    if (name == "li") m_open.CloseInScope({"li"}, kItemFence);
    if (name == "dd" || name == "dt") m_open.CloseInScope({"dd", "dt"}, kItemFence);
    if ((traits & kHeading) && m_open.Top() != nullptr && (TraitsOf(*m_open.Top()) & kHeading))
      m_open.CloseTopIf(*m_open.Top());
    if (name == "a") m_open.ForgetFormatting("a");
    if (name == "a" || name == "nobr" || name == "button") m_open.CloseInScope({name}, kDefaultFence);
    if (name == "option" || name == "optgroup") m_open.CloseTopIf("option");
    if (name == "optgroup") m_open.CloseTopIf("optgroup");
    if (name == "td" || name == "th") m_open.CloseInScope({"td", "th"}, kTableFence);
    if (name == "tr") m_open.CloseInScope({"tr"}, kTableFence);
    if (name == "tbody" || name == "thead" || name == "tfoot")
      m_open.CloseInScope({"tbody", "thead", "tfoot"}, kTableFence);
  }

  // A row straight in a table gets a body, a cell straight in a table or a body a row.
  void ImplyTableParts(const std::string& name) {
    const bool cell = name == "td" || name == "th";
    if ((cell || name == "tr") && m_open.Top() != nullptr && *m_open.Top() == "table") m_open.Push("tbody", {});
    const std::string* top = m_open.Top();
    if (cell && top != nullptr && (*top == "tbody" || *top == "thead" || *top == "tfoot")) m_open.Push("tr", {});
  }

  // The text of a raw text element runs to the first end tag of its name.
  std::size_t RawTextEnd(const std::string& name, std::size_t from) const {
    const std::string closer = "</" + name;
    for (std::size_t i = from; i < m_text.size();) {
      const std::size_t open = m_text.find("</", i);
      if (open == std::string_view::npos) break;
      const std::size_t after = open + closer.size();
      if (StartsWithIgnoreCase(m_text, open, closer) &&
          (after == m_text.size() || IsTagBlank(m_text[after]) || m_text[after] == '/' || m_text[after] == '>'))
        return Attributes(after).first;
      i = open + 2;
    }
    return m_text.size();
  }

  void Blank(std::size_t begin, std::size_t end) {
    if (!m_limited) m_limited.emplace(m_text);
    std::fill(m_limited->begin() + static_cast<std::ptrdiff_t>(begin),
              m_limited->begin() + static_cast<std::ptrdiff_t>(end), ' ');
  }

  std::string_view m_text;
  std::size_t m_maxDepth;
  OpenElements m_open;
  std::optional<std::string> m_limited;
};

}  // namespace

std::optional<std::string> LimitNestingDepth(std::string_view text, std::size_t maxDepth) {
  return Reader(text, maxDepth).Run();
}

}  // namespace html::detail
