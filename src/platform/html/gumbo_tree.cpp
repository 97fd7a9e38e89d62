#include "html/gumbo_tree.h"

#include <algorithm>

#include "win/ansi_text.h"

namespace html::detail {

std::string LocalName(const GumboNode* element) {
  const GumboElement& e = element->v.element;
  if (e.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(e.tag);
  GumboStringPiece name = e.original_tag;
  if (name.length == 0) return std::string();
  gumbo_tag_from_original_text(&name);
  return win::ToLowerAscii(std::string_view(name.data, name.length));
}

std::size_t ContentStart(const GumboNode* element) {
  const GumboElement& e = element->v.element;
  return e.start_pos.offset + e.original_tag.length;
}

// Gumbo gives an element that an end tag closed implicitly that tag's text as well.
bool HasOwnEndTag(const GumboNode* element) {
  return element->v.element.original_end_tag.length > 0 &&
         (element->parse_flags & GUMBO_INSERTION_IMPLICIT_END_TAG) == 0;
}

std::pair<std::size_t, std::size_t> SourceExtent(const GumboNode* element) {
  const std::size_t first = element->v.element.start_pos.offset;
  std::size_t last = ContentStart(element);
  auto extend = [&last](const GumboNode* node) {
    if (IsElementNode(node)) {
      const GumboElement& e = node->v.element;
      last = std::max<std::size_t>(last, e.start_pos.offset + e.original_tag.length);
      if (HasOwnEndTag(node)) last = std::max<std::size_t>(last, e.end_pos.offset + e.original_end_tag.length);
    } else if (node->type != GUMBO_NODE_DOCUMENT) {
      last = std::max<std::size_t>(last, node->v.text.start_pos.offset + node->v.text.original_text.length);
    }
  };
  extend(element);
  ForEachDescendant(element, extend);
  // A text's original text can run on over tags the parser dropped; nothing inside an element
  // reaches past the end tag of the element around it.
  for (const GumboNode* parent = element->parent; parent != nullptr && IsElementNode(parent); parent = parent->parent) {
    if (HasOwnEndTag(parent)) {
      last = std::min(last, std::max<std::size_t>(first, parent->v.element.end_pos.offset));
      break;
    }
  }
  return {first, last};
}

}  // namespace html::detail
