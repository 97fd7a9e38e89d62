/*
 * Checks that html::Document keeps the page text byte for byte and that insertAdjacentHTML only
 * adds text at the start of the body. Each InsertCase splits a page at the expected insertion
 * point: both halves joined are the input, and the halves with the new markup between them are the
 * expected result. The other tests check that lookups see inserted markup and that copies and
 * elements share one page and keep it alive.
 */
#include "html/document.h"

#include <gtest/gtest.h>

#include <string>

#include "win/vb_error.h"

namespace {

struct InsertCase {
  // Used as the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  std::string name;
  std::string before;  // the page text up to the insertion point
  std::string after;   // the rest of the page
};

void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }

class InsertAfterBeginCases : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertAfterBeginCases, InsertsRightAfterTheBodyStartAndKeepsTheRestByteForByte) {
  const InsertCase& c = GetParam();
  html::Document document(c.before + c.after);
  const std::string inserted = "\r\n<style>\r\n.mstheme { list-image-1: url(a.gif) }\r\n</style>\r\n";
  document.body().insertAdjacentHTML("AfterBegin", inserted);
  EXPECT_EQ(document.Text(), c.before + inserted + c.after);
}

// The start tag ends at its real ">", not at the one inside onload="if (a>b) go()". Without a body
// tag the markup goes where body content would begin, after </title> or </head>. A frameset page
// takes it right after the frameset tag, and a second body tag does not move the point.
INSTANTIATE_TEST_SUITE_P(
    Pages, InsertAfterBeginCases,
    ::testing::Values(InsertCase{"FrontPageBlankPage",
                                 "<html>\r\n\r\n<head>\r\n<meta http-equiv=\"Content-Language\" content=\"en-us\">\r\n"
                                 "<title>New Page 1</title>\r\n</head>\r\n\r\n<body>",
                                 "\r\n\r\n</body>\r\n\r\n</html>\r\n"},
                      InsertCase{"BodyTagWithAttributes", "<HTML><BODY bgcolor=\"#FFFFFF\" onload=\"if (a>b) go()\">",
                                 "<p>Text \xE9\x93</p></BODY></HTML>"},
                      InsertCase{"BodyTagOverLines", "<html><body\r\n  class=x\r\n>", "x"},
                      InsertCase{"BodyTagInACommentIsNotTheBody", "<!-- <body> --><head></head><body>", "<p>x</p>"},
                      InsertCase{"NoBodyTag", "<title>x</title>", "hello <b>bold</b>"},
                      InsertCase{"OnlyAHead", "<html><head></head>", "</html>"}, InsertCase{"EmptyPage", "", ""},
                      InsertCase{"FramesetPage", "<html><frameset cols=\"*,*\">",
                                 "<frame src=a.htm></frameset></html>"},
                      InsertCase{"SecondBodyTag", "<body a=1>", "x<body b=2>y"}),
    [](const auto& test) { return test.param.name; });

TEST(PageDocument, EachInsertionGoesToTheBeginningOfTheBody) {
  html::Document document("<body>old</body>");
  document.body().insertAdjacentHTML("AfterBegin", "first");
  // The point is again right after the tag, so the later text stands first. The position's name is
  // compared without case.
  document.body().insertAdjacentHTML("afterbegin", "second");
  EXPECT_EQ(document.Text(), "<body>secondfirstold</body>");
}

TEST(PageDocument, OtherPositionsRaiseInvalidArgumentAndChangeNothing) {
  html::Document document("<body>x</body>");
  for (const char* where : {"BeforeEnd", "beforeBegin", "AfterEnd", "", "After Begin"}) {
    try {
      document.body().insertAdjacentHTML(where, "<b>y</b>");
      ADD_FAILURE() << where;
    } catch (const win::VbError& e) {
      EXPECT_EQ(e.Number(), win::vbErrInvalidProcedureCall) << where;
    }
  }
  // Checked after all the refused calls, so a call that inserted first and raised afterwards would
  // show here.
  EXPECT_EQ(document.Text(), "<body>x</body>");
}

TEST(PageDocument, InsertedMarkupIsPartOfTheBodyAfterwards) {
  html::Document document("<html><head></head><body><img src=\"old.gif\"></body></html>");
  document.body().insertAdjacentHTML("AfterBegin", "<p>new <img src=\"new.gif\"></p>");
  const auto images = document.body().getElementsByTagName("img");
  ASSERT_EQ(images.length(), 2);
  EXPECT_EQ(images.item(0).getAttribute("src"), "new.gif");
  EXPECT_EQ(images.item(1).getAttribute("src"), "old.gif");
}

TEST(PageDocument, CopiesShareOnePage) {
  html::Document document("<body></body>", "file:///C:/Web/index.htm");
  const html::Document copy = document;
  // The copy was made before this insertion and must still show it, since both objects refer to
  // the same page.
  document.body().insertAdjacentHTML("AfterBegin", "<img src=a.gif>");
  EXPECT_EQ(copy.Text(), "<body><img src=a.gif></body>");
  EXPECT_EQ(copy.URL(), "file:///C:/Web/index.htm");
}

TEST(PageDocument, HandlesKeepThePageAliveAfterTheDocumentIsGone) {
  // The document is destroyed when the lambda returns, so the element alone has to hold the page.
  const html::Element body = [] {
    html::Document document("<body><img src=a.gif></body>");
    return document.body();
  }();
  EXPECT_EQ(body.getElementsByTagName("img").item(0).getAttribute("src"), "a.gif");
}

}  // namespace
