#include "html/page.h"

#include <algorithm>
#include <limits>

#include "html/gumbo_tree.h"
#include "win/vb_error.h"

namespace html::detail {
namespace {

// Gumbo's error list copies the stack of open elements for every error, which grows with the
// square of the nesting depth of broken markup; nothing here reads the errors.
const GumboOptions& Options() {
  static const GumboOptions options = [] {
    GumboOptions o = kGumboDefaultOptions;
    o.max_errors = 0;
    return o;
  }();
  return options;
}

std::string StyleText(const GumboNode* style) {
  std::string text;
  const bool html = style->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
  const GumboVector& children = style->v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    const GumboNode* child = static_cast<const GumboNode*>(children.data[i]);
    if (IsElementNode(child) || child->type == GUMBO_NODE_COMMENT) continue;
    // An HTML style element's text is raw: its bytes are taken as written, in whatever
    // encoding; in SVG it is parsed text with its character references resolved.
    if (html) {
      text.append(child->v.text.original_text.data, child->v.text.original_text.length);
    } else {
      text += child->v.text.text;
    }
  }
  return text;
}

// Gumbo's positions are 32-bit.
void CheckSize(std::size_t size) {
  if (size > std::numeric_limits<unsigned int>::max()) throw win::VbError(win::vbErrOutOfMemory);
}

}  // namespace

Page::Page(std::string text, std::string url) : m_text(std::move(text)), m_url(std::move(url)) {
  CheckSize(m_text.size());
  Parse();
}

Page::~Page() { gumbo_destroy_output(&Options(), m_output); }

void Page::Parse() {
  GumboOutput* output = gumbo_parse_with_options(&Options(), m_text.data(), m_text.size());
  // The old tree is freed without reading the text it came from.
  if (m_output != nullptr) gumbo_destroy_output(&Options(), m_output);
  m_output = output;
  m_styleSheets.reset();
}

const GumboNode* Page::Body() const {
  const GumboVector& children = m_output->root->v.element.children;
  const GumboNode* frameset = nullptr;
  for (unsigned i = 0; i < children.length; ++i) {
    const GumboNode* child = static_cast<const GumboNode*>(children.data[i]);
    if (IsElement(child, GUMBO_TAG_BODY)) return child;
    if (IsElement(child, GUMBO_TAG_FRAMESET) && frameset == nullptr) frameset = child;
  }
  return frameset != nullptr ? frameset : m_output->root;
}

void Page::Insert(std::size_t offset, std::string_view html) {
  CheckSize(m_text.size() + html.size());
  offset = std::min(offset, m_text.size());
  m_text.insert(offset, html);
  Parse();
  m_edits.emplace_back(offset, html.size());
  auto& [begin, end] = m_selection;
  if (begin >= offset) begin += html.size();
  if (end > offset) end += html.size();
  end = std::max(begin, end);
}

std::size_t Page::MapOffset(std::size_t offset, std::size_t since) const {
  for (std::size_t i = since; i < m_edits.size(); ++i) {
    if (offset >= m_edits[i].first) offset += m_edits[i].second;
  }
  return offset;
}

const GumboNode* Page::FindElement(std::size_t offset, GumboTag tag, bool inferred) const {
  const GumboNode* found = nullptr;
  ForEachDescendant(m_output->document, [&](const GumboNode* node) {
    if (found != nullptr || !IsElementNode(node)) return;
    const GumboElement& e = node->v.element;
    if (e.start_pos.offset == offset && e.tag == tag && (e.original_tag.length == 0) == inferred) found = node;
  });
  return found;
}

const std::vector<CssRuleList>& Page::StyleSheets() {
  if (!m_styleSheets) {
    std::vector<CssRuleList> sheets;
    ForEachDescendant(m_output->document, [&sheets](const GumboNode* node) {
      if (IsElement(node, GUMBO_TAG_STYLE)) sheets.push_back(ParseCssRules(StyleText(node)));
    });
    m_styleSheets = std::move(sheets);
  }
  return *m_styleSheets;
}

void Page::SetSelection(std::size_t begin, std::size_t end) {
  begin = std::min(begin, m_text.size());
  end = std::min(end, m_text.size());
  m_selection = std::minmax(begin, end);
}

}  // namespace html::detail
