/*
 * Creates one shared page from the text and address, then answers each call by reading that page
 * or passing it on to the object it returns.
 */
#include "html/document.h"

#include "html/page.h"

namespace html {

Document::Document(std::string text, std::string url)
    : m_page(std::make_shared<detail::Page>(std::move(text), std::move(url))) {}

const std::string& Document::URL() const { return m_page->Url(); }

const std::string& Document::Text() const { return m_page->Text(); }

Element Document::body() const { return Element(m_page, m_page->Body()); }

StyleSheetList Document::styleSheets() const { return StyleSheetList(m_page); }

Selection Document::selection() const { return Selection(m_page); }

}  // namespace html
