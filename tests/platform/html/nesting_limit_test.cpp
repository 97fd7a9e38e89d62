/*
 * Checks html::detail::LimitNestingDepth, which returns nothing when a page can be parsed as it
 * is, and otherwise a copy with the start tags past the depth limit blanked out. Long but shallow
 * pages must be left alone, while endlessly nested ones must give a tree of bounded depth and
 * size. A small example fixes the exact rewriting. The last test goes through html::Document with
 * a style sheet that megabytes of open tags follow.
 */
#include "html/nesting_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "html/document.h"
#include "html/gumbo_tree.h"
#include "html/page.h"

namespace {

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Enough of each piece that a reading which did not close what the page closes would go past
// the limit many times over.
constexpr std::size_t kMany = 3 * html::detail::kMaxNestingDepth;

TEST(NestingLimit, OrdinaryPagesAreReadAsTheyAre) {
  // These pages hold far more tags than the limit allows levels, yet stay shallow. A new <li>
  // closes the one before it, void elements never open a level, and tags in comments, scripts or
  // attribute values are only text. Some details matter: </scripts> does not end a script, </STYLE
  // > does end a style, and <!--> and <!---> are complete comments, so the tags after them are
  // real.
  const std::vector<std::pair<std::string, std::string>> pages = {
      {"paragraphs never closed", Repeat("<p>text ", kMany)},
      {"list items never closed", "<ul>" + Repeat("<li>item", kMany) + "</ul>"},
      {"definitions never closed", "<dl>" + Repeat("<dt>term<dd>text", kMany) + "</dl>"},
      {"options never closed", "<select>" + Repeat("<option>one<optgroup label=g><option>two", kMany) + "</select>"},
      {"table cells never closed", "<table>" + Repeat("<tr><td>a<th>b", kMany) + "</table>"},
      {"table sections never closed", "<table>" + Repeat("<tbody><tr><td>a<thead><tr><td>b", kMany) + "</table>"},
      {"links never closed", Repeat("<a href=\"x.htm\">link ", kMany)},
      {"headings never closed", Repeat("<h1>one<h2>two", kMany)},
      {"buttons and nobr", Repeat("<button>b<nobr>n", kMany)},
      {"nested forms", Repeat("<form action=x>", kMany)},
      {"closed elements", Repeat("<div><span><b>x</b></span></div>", kMany)},
      {"the same formatting left open in every paragraph", Repeat("<p><font face=Arial>text", kMany)},
      {"formatting of every kind, closed", Repeat("<b id=1><i class=x><font size=2>x</font></i></b><u>u</u>", kMany)},
      {"formatting closed inside table cells", "<table>" + Repeat("<tr><td><b><i>x<td><font color=red>y", kMany)},
      {"void elements", Repeat("<img src=a.gif><br><hr><input><meta><link rel=x><wbr><br/>", kMany)},
      {"tags inside a comment", "<!--" + Repeat("<div>", kMany) + "-->"},
      {"tags inside short comments", Repeat("<!--><div><!---><span></span></div>", kMany)},
      {"tags inside a script", "<script>var s = '" + Repeat("<div>", kMany) + "</scripts>';</script>"},
      {"tags inside a style", "<style>" + Repeat("<div>", kMany) + "</STYLE >"},
      {"tags inside a text area", "<textarea>" + Repeat("<b>", kMany) + "</textarea>"},
      {"tags inside a title", "<title>" + Repeat("<i>", kMany) + "</title>"},
      {"tags inside attribute values", Repeat("<img alt=\"<div>\" title='<span>'>", kMany)},
      {"self-closing drawings", "<svg>" + Repeat("<path d='M0 0'/><g/>", kMany) + "</svg>"},
      {"character data in drawings", "<svg><![CDATA[" + Repeat("<g>", kMany) + "]]></svg>"},
      {"declarations and instructions", Repeat("<!DOCTYPE html><?xml version='1.0'?><!x <div>>", kMany)},
      {"end tags in any letter case", Repeat("<DIV><Span>x</SPAN></div >", kMany)},
      {"plain text to the end", "<plaintext>" + Repeat("<div>", kMany)},
      {"a page's own structure repeated", Repeat("<html><head></head><body>", kMany)},
  };
  for (const auto& [what, page] : pages) EXPECT_FALSE(html::detail::LimitNestingDepth(page).has_value()) << what;
}

// The deepest element of a page's tree, counted from the document, and how many nodes it has.
std::pair<std::size_t, std::size_t> TreeShape(const html::detail::Page& page) {
  std::size_t deepest = 0;
  std::size_t nodes = 0;
  // A list of pending nodes replaces recursion, so a very deep tree cannot exhaust the call stack
  // of the check itself.
  std::vector<std::pair<const GumboNode*, std::size_t>> pending = {{page.DocumentNode(), 0}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    // Text nodes count too: with the document at 0, html is 1, body 2 and text directly in the
    // body 3.
    deepest = std::max(deepest, depth);
    ++nodes;
    // Other nodes, such as text and comments, are counted but not searched for children.
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT) continue;
    const GumboVector& children = html::detail::ChildrenOf(node);
    for (unsigned i = 0; i < children.length; ++i)
      pending.emplace_back(static_cast<const GumboNode*>(children.data[i]), depth + 1);
  }
  return {deepest, nodes};
}

// Shapes of markup nested without end, a megabyte of each: a parser following them would nest
// a few hundred thousand levels deep.
TEST(NestingLimit, DeepMarkupOfEveryShapeStopsNestingAtTheLimit) {
  // A slash does not close an HTML element, so <div/> nests like <div>. The stray </x> closes
  // nothing and must not lower the depth being counted.
  const std::vector<std::pair<std::string, std::string>> shapes = {
      {"blocks", "<div>"},
      {"headings in tables", "<table><caption><h1>"},
      {"self-closed blocks", "<div/>"},
      {"inline elements", "<span>"},
      {"formatting elements", "<b>"},
      {"formatting with attributes", "<font color=red>"},
      {"tables", "<table><tr><td>"},
      {"lists", "<ul><li>"},
      {"drawings", "<svg><g>"},
      {"stray end tags between", "<span></x>"},
  };
  std::string reopened;  // formatting elements, all different, that each paragraph opens again
  // The ids keep the elements distinct, because an HTML parser remembers at most three identical
  // formatting elements for reopening. The shift is evaluated before the comparison, so the loop
  // stops at one MiB.
  for (int i = 0; reopened.size() < 1 << 20; ++i) reopened += "<b id=" + std::to_string(i) + "><p>x";
  std::vector<std::pair<std::string, std::string>> pages = {{"reopened formatting elements", reopened}};
  // As many whole pieces as fit in one MiB: the five bytes of <div> repeat 209715 times.
  for (const auto& [what, piece] : shapes) pages.emplace_back(what, Repeat(piece, (1 << 20) / piece.size()));
  for (const auto& [what, markup] : pages) {
    const std::string text = "<html><body>" + markup;
    html::detail::Page page(text, "");
    // The page must still report its text unchanged, even where a shortened copy was parsed.
    EXPECT_EQ(page.Text(), text) << what;
    const auto [depth, nodes] = TreeShape(page);
    EXPECT_LE(depth, html::detail::kMaxNestingDepth + 8) << what;
    // Reopened formatting elements are new nodes: their number stays a small multiple of the tags.
    EXPECT_LE(nodes, 20 * static_cast<std::size_t>(std::count(text.begin(), text.end(), '<'))) << what;
  }
}

TEST(NestingLimit, TagsPastTheLimitBecomeBlanksInTheParsedCopyOnly) {
  const std::string text = "<div><span><b>x</b></span><i>y</i></div>";
  // End tags stay: one that closes nothing is nothing to the parser either.
  EXPECT_EQ(html::detail::LimitNestingDepth(text, 2), "<div><span>   x</b></span><i>y</i></div>");
  // Here <span> and <b> give 6 + 3 = 9 blanks. Their end tags must not count as closing the div,
  // or <i> would wrongly be kept.
  EXPECT_EQ(html::detail::LimitNestingDepth(text, 1), "<div>" + std::string(9, ' ') + "x</b></span>   y</i></div>");
  EXPECT_FALSE(html::detail::LimitNestingDepth(text, 3).has_value());
}

// A stylesheet read through a page may close its style element and go on with anything.
TEST(NestingLimit, StyleSheetFollowedByDeepMarkupIsStillReadAndThePageGoesAway) {
  for (const std::string piece : {"<span>", "<div>"}) {
    html::Document page("<html><body></body></html>");
    // The first </style> ends the sheet, and for <span> 1048576 open tags follow it. The page is
    // destroyed at the end of each pass, so releasing its tree is exercised as well.
    const std::string markup = "\r\n<style>\r\n.mstheme { list-image-1: url(a.gif) }\r\n</style>" +
                               Repeat(piece, (6 << 20) / piece.size()) + "\r\n</style>\r\n";
    page.body().insertAdjacentHTML("AfterBegin", markup);
    ASSERT_EQ(page.styleSheets().length(), 1) << piece;
    EXPECT_EQ(page.styleSheets().item(0).rules().item(0).style().getAttribute("list-image-1"), "url(a.gif)");
    EXPECT_EQ(page.Text().size(), std::string("<html><body></body></html>").size() + markup.size());
  }
}

}  // namespace
