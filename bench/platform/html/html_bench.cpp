// The CSS rule reader and the page document on the work a theme opening and an image pick-up
// give them.

#include <benchmark/benchmark.h>

#include <string>

#include "html/css_rules.h"
#include "html/document.h"

namespace {

// These 23 names drive both ThemeSheet, which declares each once, and BM_ReadSheetThroughPage,
// which looks each up, so adding a name lengthens the sheet and adds a lookup.
const char* const kProperties[] = {"nav-banner-image",       "navbutton-vert-normal",  "navbutton-vert-hovered",
                                   "navbutton-vert-pushed",  "navbutton-horiz-normal", "navbutton-horiz-hovered",
                                   "navbutton-horiz-pushed", "list-image-1",           "list-image-2",
                                   "list-image-3",           "separator-image",        "navbutton-prev-normal",
                                   "navbutton-prev-hovered", "navbutton-prev-pushed",  "navbutton-home-normal",
                                   "navbutton-home-hovered", "navbutton-home-pushed",  "navbutton-next-normal",
                                   "navbutton-next-hovered", "navbutton-next-pushed",  "navbutton-up-normal",
                                   "navbutton-up-hovered",   "navbutton-up-pushed"};

// A graph1.css of the usual size: the image rule and a few dozen text rules around it.
std::string ThemeSheet() {
  // The image rule goes first, ahead of the label rules, so a search for one of its properties
  // meets it at index 0.
  std::string css = ".mstheme\r\n{\r\n";
  for (const char* property : kProperties) css += std::string("\t") + property + ": url(" + property + ".gif);\r\n";
  css += "}\r\n";
  for (int i = 0; i < 40; ++i) {
    // The label selectors begin with the same text as ".mstheme", so only a comparison of the
    // whole selector tells ".mstheme-label0" from the image rule.
    css += ".mstheme-label" + std::to_string(i) +
           "\r\n{\r\n\tfont-family: Arial, Helvetica;\r\n\tcolor: rgb(51, 102, 153);\r\n\tfont-size: 10pt;\r\n}\r\n";
  }
  return css;
}

const std::string kBlankPage =
    "<html>\r\n<head>\r\n<title>New Page 1</title>\r\n</head>\r\n<body>\r\n\r\n</body>\r\n</html>\r\n";

void BM_ParseThemeSheet(benchmark::State& state) {
  // The sheet is built before the loop, so its string concatenation stays out of the timing.
  const std::string css = ThemeSheet();
  for (auto _ : state) benchmark::DoNotOptimize(html::ParseCssRules(css).length());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(css.size()));
}
BENCHMARK(BM_ParseThemeSheet);

void BM_ParseLargeSheet(benchmark::State& state) {
  // Whole sheets are appended until the text reaches 1 << 20 = 1,048,576 bytes, so it overshoots
  // by less than one sheet and never ends inside a rule. The same selectors recur with every copy.
  std::string css;
  while (css.size() < 1 << 20) css += ThemeSheet();
  for (auto _ : state) benchmark::DoNotOptimize(html::ParseCssRules(css).length());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(css.size()));
}
BENCHMARK(BM_ParseLargeSheet)->Unit(benchmark::kMillisecond);

// One stylesheet of a theme opening: the blank page, the inserted sheet and, for each of its
// elements, the walk over every rule.
void BM_ReadSheetThroughPage(benchmark::State& state) {
  const std::string markup = "\r\n<style>\r\n" + ThemeSheet() + "\r\n</style>\r\n";
  for (auto _ : state) {
    // Each iteration needs a fresh page, because the insertion changes it and the style elements
    // would otherwise pile up. Parsing the blank page and destroying it are therefore part of the
    // figure.
    html::Document page(kBlankPage);
    page.body().insertAdjacentHTML("AfterBegin", markup);
    int found = 0;
    for (const char* property : kProperties) {
      // The rule list is fetched again for each property, so the path from page to rules is paid
      // 23 times per iteration.
      const auto rules = page.styleSheets().item(0).rules();
      for (long i = 0; i < rules.length(); ++i) {
        const auto rule = rules.item(i);
        // The selector test comes first and short-circuits, so label rules cost a comparison but
        // no attribute lookup. An empty string counts as not declared.
        if (rule.selectorText() == ".mstheme" && !rule.style().getAttribute(property).empty()) {
          ++found;
          break;
        }
      }
    }
    // The count exists to keep the compiler from discarding the walk; nothing checks its value.
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ReadSheetThroughPage)->Unit(benchmark::kMicrosecond);

void BM_InsertIntoLargePage(benchmark::State& state) {
  std::string page = "<html><head><title>t</title></head><body>\r\n";
  // The opening markup is 43 bytes and each paragraph 78, so the loop stops after 1282 paragraphs,
  // at 43 + 1282 * 78 = 100,039 bytes.
  while (page.size() < 100000)
    page += "<p>Some text with an <img src=\"images/picture.gif\" alt=\"picture\"> in it.</p>\r\n";
  page += "</body></html>\r\n";
  for (auto _ : state) {
    html::Document document(page);
    // The insertion works on a document parsed anew from the unchanged string, so the page does
    // not grow from one iteration to the next. Parse, insertion and search are timed together.
    document.body().insertAdjacentHTML("AfterBegin", "<img src=\"selected.gif\">");
    benchmark::DoNotOptimize(document.body().getElementsByTagName("img").length());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_InsertIntoLargePage)->Unit(benchmark::kMillisecond);

// A megabyte of one start tag, never closed: the nesting a hostile page or a stylesheet that
// closes its style element can bring.
void BM_ParseNestedTags(benchmark::State& state, const std::string& tag) {
  // The loop below appends whole tags after these 12 bytes, so a shorter tag gives more elements
  // for the same size: 209,713 start tags for "<div>", but 349,522 for "<b>".
  std::string page = "<html><body>";
  while (page.size() < 1 << 20) page += tag;
  // The temporary document lives until the end of the statement, so its destruction is timed along
  // with the parse and the search for every element.
  for (auto _ : state) benchmark::DoNotOptimize(html::Document(page).body().getElementsByTagName("*").length());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.size()));
}
// The second argument only names the case in the report; the string after it is passed as `tag`.
BENCHMARK_CAPTURE(BM_ParseNestedTags, div, std::string("<div>"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseNestedTags, span, std::string("<span>"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseNestedTags, b, std::string("<b>"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseNestedTags, table, std::string("<table><tr><td>"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
