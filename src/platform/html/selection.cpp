/*
 * Reads and sets the one selection kept in the shared page, so all Selection objects of a page see
 * the same range. createRange copies the text out, so its result does not follow later changes.
 */
#include "html/selection.h"

#include "html/element.h"
#include "html/gumbo_tree.h"
#include "html/page.h"
#include "win/vb_error.h"

namespace html {

TextRange Selection::createRange() const {
  const auto [begin, end] = m_page->Selection();
  return TextRange(m_page->Text().substr(begin, end - begin));
}

void Selection::SetRange(std::size_t begin, std::size_t end) { m_page->SetSelection(begin, end); }

void Selection::SelectElement(const Element& element) {
  // Offsets from another page's tree would mean nothing in this text.
  if (element.m_page != m_page) throw win::VbError(win::vbErrInvalidProcedureCall);
  const auto [begin, end] = detail::SourceExtent(element.Node());
  m_page->SetSelection(begin, end);
}

}  // namespace html
