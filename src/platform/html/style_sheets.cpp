/*
 * Answers from the page's cached rule lists, fetched again on each call, so that an insertion
 * between two calls shows in the second.
 */
#include "html/style_sheets.h"

#include "html/page.h"
#include "win/vb_error.h"

namespace html {

long StyleSheetList::length() const { return static_cast<long>(m_page->StyleSheets().size()); }

StyleSheet StyleSheetList::item(long index) const {
  const auto& sheets = m_page->StyleSheets();
  if (index < 0 || index >= static_cast<long>(sheets.size())) throw win::VbError(win::vbErrInvalidProcedureCall);
  return StyleSheet(sheets[static_cast<std::size_t>(index)]);
}

}  // namespace html
