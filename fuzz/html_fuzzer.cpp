// The page document on any bytes: an insertion keeps the rest of the text byte for byte, and
// every element, style sheet and selection can be read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "html/document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);
  html::Document document(page);
  const std::string inserted = "\r\n<style>\r\n.mstheme{list-image-1:url(a.gif)}\r\n</style>\r\n<img src=\"x.gif\">";
  document.body().insertAdjacentHTML("AfterBegin", inserted);

  const std::string& text = document.Text();
  if (text.size() != page.size() + inserted.size()) __builtin_trap();
  // The text agrees with the page up to the first difference; the insertion starts there or,
  // when its first bytes equal the page's next ones, a little before.
  std::size_t same = 0;
  while (same < page.size() && text[same] == page[same]) ++same;
  bool found = false;
  for (std::size_t p = same + 1; p-- > 0 && !found;) {
    found = text.compare(p, inserted.size(), inserted) == 0 &&
            text.compare(p + inserted.size(), std::string::npos, page, p) == 0;
  }
  if (!found) __builtin_trap();

  const auto sheets = document.styleSheets();
  for (long i = 0; i < sheets.length(); ++i) {
    const auto rules = sheets.item(i).rules();
    for (long r = 0; r < rules.length(); ++r) (void)rules.item(r).style().getAttribute(rules.item(r).selectorText());
  }
  const auto elements = document.body().getElementsByTagName("*");
  for (long i = 0; i < elements.length() && i < 64; ++i) {
    (void)elements.item(i).tagName();
    (void)elements.item(i).getAttribute("src");
    document.selection().SelectElement(elements.item(i));
    (void)document.selection().createRange().htmlText();
  }
  return 0;
}
