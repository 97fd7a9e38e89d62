#pragma once
// A bound on how deeply a page's elements nest, applied to the text before gumbo reads it.
// Gumbo's tree builder scans its stack of open elements for most tags, so its time grows with
// the square of the nesting depth; browsers stop nesting at a few hundred levels for the same
// reason. The page keeps its own text: only the copy handed to the parser changes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace html::detail {

// How deeply elements may nest; deeper start tags are not elements.
inline constexpr std::size_t kMaxNestingDepth = 512;

// The text with every start tag that would open an element deeper than `maxDepth` replaced by
// as many blanks, so that every offset stays where it was; nothing when no tag needed it. The
// depth is followed by a light reading of the markup (comments, raw text elements, attribute
// quotes, end tags, void elements and the start tags that close an open element of their
// kind), which is enough to leave every ordinary page as it is.
std::optional<std::string> LimitNestingDepth(std::string_view text, std::size_t maxDepth = kMaxNestingDepth);

}  // namespace html::detail
