#pragma once
// Walks and reads of gumbo's tree shared by the document classes. Walks keep their own stack,
// so that a deeply nested page cannot exhaust the call stack.

#include <gumbo.h>

#include <cstddef>
#include <string>
#include <vector>

namespace html::detail {

// A template element is a node type of its own in gumbo, with an element's fields.
inline bool IsElementNode(const GumboNode* node) {
  return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

inline bool IsElement(const GumboNode* node, GumboTag tag) { return IsElementNode(node) && node->v.element.tag == tag; }

inline const GumboVector& ChildrenOf(const GumboNode* node) {
  return node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
}

// Calls visit(node) for every node below `scope` in document order. A template's content is
// not part of the document, as in a browser, so the walk does not enter it.
template <typename Visit>
void ForEachDescendant(const GumboNode* scope, Visit visit) {
  std::vector<const GumboNode*> pending;
  auto pushChildren = [&pending](const GumboNode* node) {
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT) return;
    const GumboVector& children = ChildrenOf(node);
    for (unsigned i = children.length; i > 0; --i)
      pending.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
  };
  pushChildren(scope);
  while (!pending.empty()) {
    const GumboNode* node = pending.back();
    pending.pop_back();
    visit(node);
    pushChildren(node);
  }
}

// The tag name in lower case, also for tags gumbo does not know.
std::string LocalName(const GumboNode* element);

// Where the element's content begins in the page text: after its start tag, or where the
// parser inferred the element when the text has no tag for it.
std::size_t ContentStart(const GumboNode* element);

// The bytes of the page text that the element and everything in it came from: [first, second).
std::pair<std::size_t, std::size_t> SourceExtent(const GumboNode* element);

}  // namespace html::detail
