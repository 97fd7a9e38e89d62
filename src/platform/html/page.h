#pragma once
// One page's text with its parse, shared by the document and every handle taken from it. The
// text is the page's own: changes insert into it, and the page is then parsed again.

#include <gumbo.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "html/css_rules.h"

namespace html::detail {

class ParseArena;

class Page {
 public:
  Page(std::string text, std::string url);
  ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  const std::string& Text() const { return m_text; }
  const std::string& Url() const { return m_url; }
  // Counts the changes of the text, so that a handle can tell that its node is gone.
  std::size_t Generation() const { return m_edits.size(); }

  // The body element; a frameset page answers with its frameset, as browsers do.
  const GumboNode* Body() const;
  const GumboNode* DocumentNode() const { return m_output->document; }

  void Insert(std::size_t offset, std::string_view html);
  // Where a text position of generation `since` is now.
  std::size_t MapOffset(std::size_t offset, std::size_t since) const;
  // The element that starts at `offset` with that tag (inferred: one the parser supplied
  // without a tag in the text), or nullptr.
  const GumboNode* FindElement(std::size_t offset, GumboTag tag, bool inferred) const;

  // The rules of every style element in document order.
  const std::vector<CssRuleList>& StyleSheets();

  std::pair<std::size_t, std::size_t> Selection() const { return m_selection; }
  // Clamped to the text, in order.
  void SetSelection(std::size_t begin, std::size_t end);

 private:
  void Parse();

  std::string m_text;
  std::string m_url;
  // The text gumbo read when it is not m_text itself (elements nested too deeply taken out).
  std::optional<std::string> m_parsedText;
  // Everything gumbo allocated for the tree, freed in one sweep: gumbo frees a tree by
  // recursion, which a deep enough tree would take past the end of the stack.
  std::unique_ptr<ParseArena> m_arena;
  GumboOutput* m_output = nullptr;
  std::vector<std::pair<std::size_t, std::size_t>> m_edits;  // offset and length of each insertion
  std::optional<std::vector<CssRuleList>> m_styleSheets;
  std::pair<std::size_t, std::size_t> m_selection{0, 0};
};

}  // namespace html::detail
