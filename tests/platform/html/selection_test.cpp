/*
 * Checks the selection of an html::Document, set either as a byte range with SetRange or from an
 * element with SelectElement, and read back through createRange().htmlText(). The result is the
 * page's own source text, not markup written anew from the tree. The selection is state of the
 * page, so it survives between calls and moves with its text when something is inserted before it.
 * The last test carries selected markup into a second page.
 */
#include "html/selection.h"

#include <gtest/gtest.h>

#include <string>

#include "html/document.h"
#include "win/vb_error.h"

namespace {

// Fetches the selection anew on each call, so the tests depend on what was set through an earlier
// selection() object still being there.
std::string SelectedHtml(const html::Document& document) { return document.selection().createRange().htmlText(); }

TEST(PageSelection, IsEmptyUntilThePageEditorSelects) {
  html::Document document("<body><img src=a.gif></body>");
  EXPECT_EQ(SelectedHtml(document), "");
}

TEST(PageSelection, RangeIsABytesRangeOfThePageClampedAndOrdered) {
  const std::string page = "<body>text <img src=a.gif> more</body>";
  html::Document document(page);
  // <body> takes bytes 0 to 5 and "text " 6 to 10, so the image runs from 11 up to 26, where the
  // range ends.
  document.selection().SetRange(6, 26);
  EXPECT_EQ(SelectedHtml(document), "text <img src=a.gif>");
  // Ends given in reverse are put in order.
  document.selection().SetRange(26, 6);
  EXPECT_EQ(SelectedHtml(document), "text <img src=a.gif>");
  document.selection().SetRange(31, 1000);
  EXPECT_EQ(SelectedHtml(document), "</body>");
  // The page is 38 bytes long, so both ends are cut back to 38 and the range is empty.
  document.selection().SetRange(1000, 2000);
  EXPECT_EQ(SelectedHtml(document), "");
}

struct ElementCase {
  std::string page;
  std::string tag;
  std::string html;
};

void PrintTo(const ElementCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.page) << " " << c.tag; }

class SelectElementCases : public ::testing::TestWithParam<ElementCase> {};

TEST_P(SelectElementCases, SelectsTheElementWithEverythingInIt) {
  html::Document document(GetParam().page);
  document.selection().SelectElement(document.body().getElementsByTagName(GetParam().tag).item(0));
  EXPECT_EQ(SelectedHtml(document), GetParam().html);
}

// An element without an end tag reaches to where the parser closes it: a paragraph to the next <p>
// or to </body>, the span to </div>. Letter case, quotes and raw bytes stay as written.
INSTANTIATE_TEST_SUITE_P(
    Elements, SelectElementCases,
    ::testing::Values(ElementCase{"<body><p>x <IMG SRC=\"a.gif\" alt='>'> y</p></body>", "img",
                                  "<IMG SRC=\"a.gif\" alt='>'>"},
                      ElementCase{"<body><p>x <img src=a.gif> y</p></body>", "p", "<p>x <img src=a.gif> y</p>"},
                      ElementCase{"<body><p>x <img src=a.gif> y<p>next</body>", "p", "<p>x <img src=a.gif> y"},
                      ElementCase{"<body><div><span>a<b>b</div>c", "span", "<span>a<b>b"},
                      ElementCase{"<body><b>x</b><p>y</body></html>", "p", "<p>y"},
                      ElementCase{"<body><img src=caf\xE9.gif></body>", "img", "<img src=caf\xE9.gif>"}));

TEST(PageSelection, FollowsItsTextWhenSomethingIsInsertedBeforeIt) {
  html::Document document("<body><p>x <img src=a.gif></p></body>");
  document.selection().SelectElement(document.body().getElementsByTagName("img").item(0));
  // These 17 bytes move the selected image from offset 11 to 28, and the selection has to move
  // with it.
  document.body().insertAdjacentHTML("AfterBegin", "<img src=new.gif>");
  EXPECT_EQ(SelectedHtml(document), "<img src=a.gif>");
}

TEST(PageSelection, AnElementOfAnotherPageRaisesInvalidArgument) {
  html::Document document("<body><img></body>");
  html::Document other("<body><img></body>");
  try {
    // Both pages have the same text, so the element's position would fit this page too; it must be
    // refused because it belongs to the other one.
    document.selection().SelectElement(other.body().getElementsByTagName("img").item(0));
    FAIL();
  } catch (const win::VbError& e) {
    EXPECT_EQ(e.Number(), win::vbErrInvalidProcedureCall);
  }
}

// The image tool's pick-up: the selected HTML goes into a scratch page, and the first image
// found there is the first image of the selection.
TEST(PageSelection, SelectedHtmlGivesItsFirstImageInAScratchPage) {
  html::Document page(
      "<html><body><img src=\"before.gif\"><p>Some text <img src=\"images/first.gif\"> and "
      "<img src=\"second.gif\"></p></body></html>");
  const auto paragraphs = page.body().getElementsByTagName("p");
  page.selection().SelectElement(paragraphs.item(0));
  const std::string selected = page.selection().createRange().htmlText();

  html::Document scratch("<html><head></head><body><img src=\"scratch.gif\"></body></html>");
  html::Element body = scratch.body();
  const long before = body.getElementsByTagName("img").length();
  // Goes in ahead of the scratch page's own image, so item 0 becomes the first image of the
  // selection.
  body.insertAdjacentHTML("AfterBegin", selected);
  // A selection without images would leave scratch.gif as item 0, so the count must have grown
  // before that item means anything.
  ASSERT_GT(body.getElementsByTagName("img").length(), before);
  EXPECT_EQ(body.getElementsByTagName("img").item(0).getAttribute("src"), "images/first.gif");
}

}  // namespace
