/*
 * Reads elements and collections out of the page's parse tree and inserts markup into its text.
 * Node pointers belong to one parse, so reads first go through Node(), which compares page
 * generations and finds the element again when they differ. Collections resolve their scope the
 * same way and then refill their cached list if it is stale.
 */
#include "html/element.h"

#include "html/gumbo_tree.h"
#include "html/page.h"
#include "win/ansi_text.h"
#include "win/vb_error.h"

namespace html {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Gumbo resolves character references and turns bytes that are not UTF-8 into U+FFFD; a value
// without references is then better taken from the text itself, so that no byte is lost.
std::string AttributeValue(const GumboAttribute& attribute) {
  std::string_view value = attribute.value;
  if (value.find(kReplacementCharacter) == std::string_view::npos) return std::string(value);
  std::string_view written(attribute.original_value.data, attribute.original_value.length);
  // An "&" may be a reference that the raw text would leave unresolved, so the parsed value is
  // kept despite its replacement characters.
  if (written.find('&') != std::string_view::npos) return std::string(value);
  // The original value includes its quotes: the six bytes "caf\xE9" give the four inside. The size
  // check keeps a lone quote from counting as a pair.
  if (written.size() >= 2 && (written.front() == '"' || written.front() == '\'') && written.back() == written.front()) {
    written = written.substr(1, written.size() - 2);
  }
  return std::string(written);
}

}  // namespace

// The initializers read m_page, not the moved-from parameter, so m_page must stay declared first.
// The node must be non-null and from the current parse.
Element::Element(std::shared_ptr<detail::Page> page, const GumboInternalNode* node)
    : m_page(std::move(page)),
      m_isBody(node == m_page->Body()),
      m_node(node),
      m_generation(m_page->Generation()),
      m_start(node->v.element.start_pos.offset),
      m_tag(node->v.element.tag),
      m_inferred(node->v.element.original_tag.length == 0) {}

const GumboInternalNode* Element::Node() const {
  if (m_generation == m_page->Generation()) return m_node;
  if (m_isBody) {
    m_node = m_page->Body();
  } else {
    // m_start is an offset in the text of m_generation, so the two must change together. A failed
    // search throws before either is updated.
    const std::size_t start = m_page->MapOffset(m_start, m_generation);
    const GumboNode* node = m_page->FindElement(start, static_cast<GumboTag>(m_tag), m_inferred);
    if (node == nullptr) throw win::VbError(win::vbErrObjectNotSet, "The element is no longer part of the page");
    m_node = node;
    m_start = start;
  }
  m_generation = m_page->Generation();
  return m_node;
}

std::string Element::tagName() const {
  const GumboNode* node = Node();
  std::string name = detail::LocalName(node);
  if (node->v.element.tag_namespace != GUMBO_NAMESPACE_HTML) return name;
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

std::string Element::getAttribute(std::string_view name) const {
  const GumboVector& attributes = Node()->v.element.attributes;
  for (unsigned i = 0; i < attributes.length; ++i) {
    const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
    if (win::EqualsIgnoreCase(attribute->name, name)) return AttributeValue(*attribute);
  }
  return std::string();
}

ElementCollection Element::getElementsByTagName(std::string_view name) const {
  return ElementCollection(*this, std::string(name));
}

void Element::insertAdjacentHTML(std::string_view where, std::string_view html) {
  if (!win::EqualsIgnoreCase(where, "AfterBegin")) throw win::VbError(win::vbErrInvalidProcedureCall);
  // Node() runs before the insertion, so the offset fits the text as it stands now.
  m_page->Insert(detail::ContentStart(Node()), html);
}

ElementCollection::ElementCollection(Element scope, std::string name)
    : m_scope(std::move(scope)), m_name(std::move(name)) {}

const std::vector<const GumboInternalNode*>& ElementCollection::Current() const {
  // Resolving the scope comes first, so a removed scope raises its error even when the cached list
  // is current.
  const GumboNode* scope = m_scope.Node();
  if (m_generation != m_scope.m_page->Generation()) {
    m_items.clear();
    const bool all = m_name == "*";
    detail::ForEachDescendant(scope, [this, all](const GumboNode* node) {
      if (detail::IsElementNode(node) && (all || win::EqualsIgnoreCase(detail::LocalName(node), m_name))) {
        m_items.push_back(node);
      }
    });
    m_generation = m_scope.m_page->Generation();
  }
  return m_items;
}

long ElementCollection::length() const { return static_cast<long>(Current().size()); }

Element ElementCollection::item(long index) const {
  const auto& items = Current();
  // In an empty collection even index 0 is refused.
  if (index < 0 || index >= static_cast<long>(items.size())) throw win::VbError(win::vbErrInvalidProcedureCall);
  return Element(m_scope.m_page, items[static_cast<std::size_t>(index)]);
}

}  // namespace html
