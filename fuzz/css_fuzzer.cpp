// The CSS rule reader on any bytes, as a theme stylesheet may hold them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "html/css_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view css(reinterpret_cast<const char*>(data), size);
  const html::CssRuleList rules = html::ParseCssRules(css);
  for (long i = 0; i < rules.length(); ++i) {
    // A selector never starts with a blank and is never empty: a rule without one is no rule.
    // (It can end with one: the blank that closes an escape such as "\41 " belongs to it.)
    const std::string selector = rules.item(i).selectorText();
    if (selector.empty() || selector.front() == ' ') __builtin_trap();
    (void)rules.item(i).style().getAttribute("nav-banner-image");
  }
  return 0;
}
