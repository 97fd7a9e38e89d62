/*
 * Checks the elements and collections that html::Document hands out: counts by tag name, attribute
 * values, tag names and index errors. Several tests keep an element or collection while
 * insertAdjacentHTML changes the page beneath it. A collection must then show the new page, and an
 * element must still mean the same piece of markup. If the change removed that element, using it
 * raises an error instead of returning another element's data.
 */
#include "html/element.h"

#include <gtest/gtest.h>

#include <string>

#include "html/document.h"
#include "win/vb_error.h"

namespace {

struct CountCase {
  std::string page;
  std::string tag;
  long count;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.page) << " " << c.tag; }

class GetElementsByTagNameCases : public ::testing::TestWithParam<CountCase> {};

TEST_P(GetElementsByTagNameCases, CountsTheElementsInsideTheBody) {
  html::Document document(GetParam().page);
  EXPECT_EQ(document.body().getElementsByTagName(GetParam().tag).length(), GetParam().count)
      << GetParam().page << " / " << GetParam().tag;
}

// Counts come from the parsed tree, not from the tags in the text. In "<p>a<p>b" the second tag
// closes the first paragraph, giving two, and "*" also gives 2 because text is no element.
INSTANTIATE_TEST_SUITE_P(
    Pages, GetElementsByTagNameCases,
    ::testing::Values(
        CountCase{"<body><img src=a.gif><p><img src=b.gif></p></body>", "img", 2},
        CountCase{"<body><IMG SRC=a.gif></body>", "IMG", 1}, CountCase{"<body><img src=a.gif></body>", "Img", 1},
        CountCase{"<head><img src=h.gif></head><body></body>", "img", 1},  // moved into the body by the parser
        CountCase{"<body></body>", "img", 0}, CountCase{"", "img", 0}, CountCase{"<body><p>a<p>b</body>", "p", 2},
        CountCase{"<body><p>a<p>b</body>", "*", 2},
        CountCase{"<body><x-banner><img src=a></x-banner></body>", "x-banner", 1},
        CountCase{"<body><table><tr><td><img src=a></table></body>", "tbody", 1},  // inferred elements count
        CountCase{"<body><template><img src=t></template></body>", "template", 1},
        CountCase{"<body><template><img src=t></template></body>", "img", 0},        // a template's content is apart
        CountCase{"<body>", "body", 0},                                              // not the element itself
        CountCase{"<p><b>x<img src=a.gif></p></b><td><img src=b.gif>", "img", 2}));  // broken markup

TEST(PageElement, GetAttributeComparesNamesWithoutCaseAndGivesEmptyWhenMissing) {
  html::Document document("<body><img SRC=\"a.gif\" Alt='x &amp; y' width=10 hidden></body>");
  const html::Element image = document.body().getElementsByTagName("img").item(0);
  EXPECT_EQ(image.getAttribute("src"), "a.gif");
  EXPECT_EQ(image.getAttribute("SRC"), "a.gif");
  EXPECT_EQ(image.getAttribute("alt"), "x & y");
  EXPECT_EQ(image.getAttribute("width"), "10");
  // A present attribute without a value and a missing one both read as an empty string, so this
  // call cannot tell them apart.
  EXPECT_EQ(image.getAttribute("hidden"), "");
  EXPECT_EQ(image.getAttribute("height"), "");
}

TEST(PageElement, AttributeBytesOfAWindows1252PageComeAsWritten) {
  // The lone E9 is not valid UTF-8. The first value must still come back with that byte as
  // written. The second contains &amp;, which has to be decoded, and there the byte arrives as the
  // replacement character EF BF BD.
  html::Document document(
      "<body><img src=\"caf\xE9.gif\"><img src=caf\xE9&amp;.gif><img src='\xC3\xA9t\xC3\xA9.gif'></body>");
  const auto images = document.body().getElementsByTagName("img");
  EXPECT_EQ(images.item(0).getAttribute("src"), "caf\xE9.gif");
  EXPECT_EQ(images.item(1).getAttribute("src"), "caf\xEF\xBF\xBD&.gif")
      << "with a reference, the parser's reading counts";
  EXPECT_EQ(images.item(2).getAttribute("src"), "\xC3\xA9t\xC3\xA9.gif");
}

TEST(PageElement, TagNameIsUpperCaseForHtmlElements) {
  html::Document document("<body><img><x-banner></x-banner><svg></svg></body>");
  const auto all = document.body().getElementsByTagName("*");
  ASSERT_EQ(all.length(), 3);
  EXPECT_EQ(all.item(0).tagName(), "IMG");
  EXPECT_EQ(all.item(1).tagName(), "X-BANNER");
  // An svg element is not an HTML element, so its name keeps its lower case.
  EXPECT_EQ(all.item(2).tagName(), "svg");
  EXPECT_EQ(document.body().tagName(), "BODY");
}

TEST(PageElement, ItemOutsideTheCollectionRaisesInvalidArgument) {
  html::Document document("<body><img></body>");
  const auto images = document.body().getElementsByTagName("img");
  for (const long index : {-1L, 1L}) {
    try {
      (void)images.item(index);
      ADD_FAILURE() << index;
    } catch (const win::VbError& e) {
      EXPECT_EQ(e.Number(), win::vbErrInvalidProcedureCall);
    }
  }
}

TEST(PageElement, HandlesAndCollectionsFollowThePageWhenItChanges) {
  html::Document document("<html><body><p>text <img src=\"old.gif\"></p></body></html>");
  html::Element body = document.body();
  // Fetched once and kept through the insertion below; its length must go from 1 to 3 without a
  // new lookup.
  const auto images = body.getElementsByTagName("img");
  const html::Element old = images.item(0);
  ASSERT_EQ(images.length(), 1);

  body.insertAdjacentHTML("AfterBegin", "<img src=\"one.gif\"><img src=\"two.gif\">");
  EXPECT_EQ(images.length(), 3);
  EXPECT_EQ(images.item(0).getAttribute("src"), "one.gif");
  EXPECT_EQ(body.getElementsByTagName("img").length(), 3);
  // This image was item 0 and is now item 2, so an element cannot be identified by its place in
  // the collection.
  EXPECT_EQ(old.getAttribute("src"), "old.gif");

  // A second change moves the old image again, this time without adding images.
  body.insertAdjacentHTML("AfterBegin", "<b>again</b>");
  EXPECT_EQ(old.getAttribute("src"), "old.gif");
  EXPECT_EQ(document.body().getElementsByTagName("b").length(), 1);
}

// The element that began right at the insertion point now comes after the inserted one of the
// same tag, and the handle must not take the newcomer for it.
TEST(PageElement, HandleOfTheFirstChildIsNotTakenByAnInsertedTwin) {
  html::Document document("<body><img src=\"old.gif\"></body>");
  const html::Element old = document.body().getElementsByTagName("img").item(0);
  // Both images begin at offset 6, right after the body tag, one before the change and one after
  // it. Offset and tag name alone would therefore confuse them.
  document.body().insertAdjacentHTML("AfterBegin", "<img src=\"new.gif\">");
  EXPECT_EQ(old.getAttribute("src"), "old.gif");
}

TEST(PageElement, InferredBodyStaysTheBodyAcrossChanges) {
  // No body tag marks the start; the body is inferred and begins at "hello". After the first
  // insertion it begins with an image instead, and the same handle must still mean the body, so
  // that the second insertion again lands right after </title>.
  html::Document document("<title>t</title>hello<img src=a.gif>");
  html::Element body = document.body();
  body.insertAdjacentHTML("AfterBegin", "<img src=first.gif>");
  body.insertAdjacentHTML("AfterBegin", "<img src=zero.gif>");
  EXPECT_EQ(document.Text(), "<title>t</title><img src=zero.gif><img src=first.gif>hello<img src=a.gif>");
  EXPECT_EQ(body.getElementsByTagName("img").length(), 3);
  EXPECT_EQ(body.getElementsByTagName("img").item(0).getAttribute("src"), "zero.gif");
}

TEST(PageElement, AnElementTheChangeTookAwayRaisesObjectNotSet) {
  html::Document document("<body><p>text</p></body>");
  const html::Element paragraph = document.body().getElementsByTagName("p").item(0);
  // The open comment swallows the rest of the page, so the paragraph is text inside it on the next
  // reading. The old handle must raise an error, not report an empty attribute.
  document.body().insertAdjacentHTML("AfterBegin", "<!-- an unclosed comment");
  try {
    (void)paragraph.getAttribute("id");
    ADD_FAILURE();
  } catch (const win::VbError& e) {
    EXPECT_EQ(e.Number(), win::vbErrObjectNotSet);
  }
  EXPECT_EQ(document.body().getElementsByTagName("p").length(), 0);
}

TEST(PageElement, DeeplyNestedMarkupIsRead) {
  std::string page = "<body>";
  // None of these tags is closed, so the image lies under 3000 open elements. The test asks only
  // that it is found exactly once with its attribute, not at what depth.
  for (int i = 0; i < 3000; ++i) page += "<div>";
  page += "<img src=deep.gif>";
  html::Document document(page);
  const auto images = document.body().getElementsByTagName("img");
  ASSERT_EQ(images.length(), 1);
  EXPECT_EQ(images.item(0).getAttribute("src"), "deep.gif");
}

}  // namespace
