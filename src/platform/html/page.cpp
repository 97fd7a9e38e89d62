/*
 * Keeps a page's text, its gumbo tree and what is derived from them in step. The constructor and
 * Insert both check the size and then run Parse, which drops the old tree and cached style rules
 * before building a new tree in a fresh arena. Node pointers therefore last only until the next
 * Insert; a position saved earlier is carried forward by MapOffset, and FindElement looks the node
 * up again there. The tree also points into the text that was parsed, so that text has to stay
 * unchanged while the tree is read.
 */
#include "html/page.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "html/gumbo_tree.h"
#include "html/nesting_limit.h"
#include "win/vb_error.h"

namespace html::detail {
namespace {

std::string StyleText(const GumboNode* style) {
  std::string text;
  const bool html = style->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
  const GumboVector& children = style->v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    const GumboNode* child = static_cast<const GumboNode*>(children.data[i]);
    // Comment nodes keep their content in v.text as well, so they must be left out by type or
    // their words would be read as CSS.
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

// Every block gumbo asks for is linked into one list, so that the whole tree goes at once.
class ParseArena {
 public:
  ParseArena() = default;
  // The blocks link back to m_head and gumbo's userdata is this object's address, so an arena must
  // stay where it was made.
  ParseArena(const ParseArena&) = delete;
  ParseArena& operator=(const ParseArena&) = delete;
  ~ParseArena() {
    // The list is a ring through m_head, so it is empty when m_head is its own neighbour.
    while (m_head.next != &m_head) {
      Block* block = m_head.next;
      Unlink(block);
      std::free(block);
    }
  }

  GumboOptions Options() {
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &Allocate;
    options.deallocator = &Deallocate;
    options.userdata = this;
    // Gumbo's error list copies the stack of open elements for every error, which grows with
    // the square of the nesting depth of broken markup; nothing here reads the errors.
    options.max_errors = 0;
    return options;
  }

 private:
  // The alignment pads the header, so that the memory right after it suits any type, as malloc's
  // own result does.
  struct alignas(std::max_align_t) Block {
    Block* previous;
    Block* next;
  };

  static void* Allocate(void* userdata, std::size_t size) {
    auto* arena = static_cast<ParseArena*>(userdata);
    auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (block == nullptr) return nullptr;
    block->previous = &arena->m_head;
    block->next = arena->m_head.next;
    block->next->previous = block;
    arena->m_head.next = block;
    return block + 1;
  }

  static void Deallocate(void* /*userdata*/, void* memory) {
    if (memory == nullptr) return;
    // Gumbo holds the address just past the header; one Block back is what malloc returned.
    Block* block = static_cast<Block*>(memory) - 1;
    Unlink(block);
    std::free(block);
  }

  static void Unlink(Block* block) {
    block->previous->next = block->next;
    block->next->previous = block->previous;
  }

  Block m_head{&m_head, &m_head};
};

Page::Page(std::string text, std::string url) : m_text(std::move(text)), m_url(std::move(url)) {
  CheckSize(m_text.size());
  Parse();
}

// Defined here because unique_ptr can destroy a ParseArena only where the class is complete.
Page::~Page() = default;

void Page::Parse() {
  // The old tree goes first, without reading the text it came from.
  m_output = nullptr;
  m_arena.reset();
  m_styleSheets.reset();
  // Replaced only once the old tree is gone, since that tree's nodes may point into it.
  m_parsedText = LimitNestingDepth(m_text);
  const std::string& text = m_parsedText ? *m_parsedText : m_text;
  m_arena = std::make_unique<ParseArena>();
  const GumboOptions options = m_arena->Options();
  m_output = gumbo_parse_with_options(&options, text.data(), text.size());
}

const GumboNode* Page::Body() const {
  const GumboVector& children = m_output->root->v.element.children;
  const GumboNode* frameset = nullptr;
  for (unsigned i = 0; i < children.length; ++i) {
    const GumboNode* child = static_cast<const GumboNode*>(children.data[i]);
    if (IsElement(child, GUMBO_TAG_BODY)) return child;
    // The first frameset is only remembered, so that a body after it still wins; with neither, the
    // root answers.
    if (IsElement(child, GUMBO_TAG_FRAMESET) && frameset == nullptr) frameset = child;
  }
  return frameset != nullptr ? frameset : m_output->root;
}

void Page::Insert(std::size_t offset, std::string_view html) {
  // Checked before anything changes, so a refused insertion leaves the page as it was.
  CheckSize(m_text.size() + html.size());
  offset = std::min(offset, m_text.size());
  m_text.insert(offset, html);
  Parse();
  m_edits.emplace_back(offset, html.size());
  auto& [begin, end] = m_selection;
  // With 3 bytes inserted at 5, a selection 5..10 becomes 8..13, while 2..5 stays as it is. An
  // empty selection 5..5 moves its begin to 8 but not its end, which the last step then raises to
  // 8.
  if (begin >= offset) begin += html.size();
  if (end > offset) end += html.size();
  end = std::max(begin, end);
}

std::size_t Page::MapOffset(std::size_t offset, std::size_t since) const {
  // Each edit's offset refers to the text after the edits before it, so they are applied in order:
  // with edits (10, 4) and (12, 2), offset 11 becomes 15, then 17.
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
    // Elements the parser supplied can start at the same offset as a written tag, so the offset
    // alone does not identify one.
    if (e.start_pos.offset == offset && e.tag == tag && (e.original_tag.length == 0) == inferred) found = node;
  });
  return found;
}

const std::vector<CssRuleList>& Page::StyleSheets() {
  // A page without style elements caches an empty list, so it is not searched again. The returned
  // reference holds until the next Parse.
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
  // In a text of 6 bytes, (9, 4) is clamped to (6, 4) and stored as 4..6.
  m_selection = std::minmax(begin, end);
}

}  // namespace html::detail
