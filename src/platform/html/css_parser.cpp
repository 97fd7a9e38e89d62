// The rule-list reader of CSS Syntax Level 3 over the tokenizer's tokens. Nested blocks are
// matched with an explicit stack of closers, never by recursion, so no nesting depth can
// exhaust the call stack, and every loop advances by at least one token.

#include <vector>

#include "html/css_rules.h"
#include "html/css_tokenizer.h"
#include "win/ansi_text.h"

namespace html {
namespace {

using Type = CssTokenType;

bool IsOpener(Type type) {
  // A Function token has already taken its "(", so it opens a block just as a bare parenthesis
  // does.
  return type == Type::OpenCurly || type == Type::OpenSquare || type == Type::OpenParen || type == Type::Function;
}

Type CloserOf(Type opener) {
  if (opener == Type::OpenCurly) return Type::CloseCurly;
  if (opener == Type::OpenSquare) return Type::CloseSquare;
  // Reached for OpenParen and Function, which both end at ")".
  return Type::CloseParen;
}

// Run splits the tokens into at-rules, which are skipped, and qualified rules, which are stored.
// The helpers take a token index and an exclusive end and return where to go on, so a declaration
// can't read past the block that holds it.
class RuleParser {
 public:
  // Both arguments are kept as references to the caller's data and must outlive the parser.
  RuleParser(std::string_view css, const std::vector<CssToken>& tokens) : m_css(css), m_tokens(tokens) {}

  detail::CssRuleStore Run() {
    const std::size_t end = m_tokens.size();
    std::size_t i = 0;
    while (i < end) {
      const Type type = m_tokens[i].type;
      if (type == Type::Whitespace || type == Type::Cdo || type == Type::Cdc) {
        ++i;
      } else if (type == Type::AtKeyword) {
        i = SkipAtRule(i, end);
      } else {
        i = ConsumeQualifiedRule(i);
      }
    }
    // The rules are moved out, so a parser is good for one Run.
    return std::move(m_rules);
  }

 private:
  // The index of the closer that matches the opener at `i`, or `end` when the block is left open.
  std::size_t FindCloser(std::size_t i, std::size_t end) const {
    std::vector<Type>& closers = m_closers;
    // assign drops what an earlier search left behind, such as the closers of a block that never
    // ended.
    closers.assign(1, CloserOf(m_tokens[i].type));
    for (++i; i < end; ++i) {
      const Type type = m_tokens[i].type;
      // Only the innermost closer counts. In "( [ ) ] )" the first ")" matches neither branch
      // while "]" is awaited and is passed over; the last one ends the block.
      if (type == closers.back()) {
        closers.pop_back();
        if (closers.empty()) return i;
      } else if (IsOpener(type)) {
        closers.push_back(CloserOf(type));
      }
    }
    return end;
  }

  // The index after the component value that starts at `i`: a whole block or function, or one token.
  std::size_t SkipComponent(std::size_t i, std::size_t end) const {
    // A stray closer also lands here and is stepped over as a single token, which keeps the
    // calling loops moving.
    if (!IsOpener(m_tokens[i].type)) return i + 1;
    const std::size_t closer = FindCloser(i, end);
    return closer < end ? closer + 1 : end;
  }

  // Semicolons inside a block or function don't count, because SkipComponent jumps over the whole
  // of it. The result is the index of the semicolon itself, or `end`.
  std::size_t SkipToSemicolon(std::size_t i, std::size_t end) const {
    while (i < end && m_tokens[i].type != Type::Semicolon) i = SkipComponent(i, end);
    return i;
  }

  std::size_t SkipAtRule(std::size_t i, std::size_t end) const {
    for (++i; i < end;) {
      const Type type = m_tokens[i].type;
      // A statement such as "@import" ends here; an at-rule with a block ends after its "}"
      // instead, with no semicolon needed.
      if (type == Type::Semicolon) return i + 1;
      if (type == Type::OpenCurly) return SkipComponent(i, end);
      i = SkipComponent(i, end);
    }
    return end;
  }

  std::size_t ConsumeQualifiedRule(std::size_t start) {
    const std::size_t end = m_tokens.size();
    std::size_t open = start;
    while (open < end && m_tokens[open].type != Type::OpenCurly) open = SkipComponent(open, end);
    if (open == end) return end;  // no block: not a rule
    const std::size_t close = FindCloser(open, end);
    // The selector is everything before the "{", so its text is taken before the declarations are
    // read.
    detail::CssRuleData rule{SerializeSelector(start, open), {}};
    ConsumeDeclarations(open + 1, close, rule.declarations);
    // A block with nothing before it is read to find its end but gives no rule; a rule without
    // declarations is kept.
    if (!rule.selectorText.empty()) m_rules.push_back(std::move(rule));
    return close < end ? close + 1 : end;
  }

  void ConsumeDeclarations(std::size_t i, std::size_t end, std::vector<detail::CssDeclaration>& out) const {
    while (i < end) {
      const Type type = m_tokens[i].type;
      if (type == Type::Whitespace || type == Type::Semicolon) {
        ++i;
      } else if (type == Type::AtKeyword) {
        i = SkipAtRule(i, end);
      } else if (type == Type::Ident) {
        // The declaration ends at the next semicolon outside nested blocks, so one that can't be
        // read costs only itself: in "color red; top: 0" the second still counts.
        const std::size_t stop = SkipToSemicolon(i, end);
        ConsumeDeclaration(i, stop, out);
        i = stop;
      } else {
        // A declaration can't start with this token, so the text up to the semicolon is dropped.
        i = SkipToSemicolon(i, end);
      }
    }
  }

  bool IsWhitespace(std::size_t i) const { return m_tokens[i].type == Type::Whitespace; }

  void ConsumeDeclaration(std::size_t i, std::size_t end, std::vector<detail::CssDeclaration>& out) const {
    // The name is the token's decoded value with its case kept; getAttribute does the case-blind
    // comparison.
    detail::CssDeclaration declaration{m_tokens[i].value, {}, false};
    std::size_t first = i + 1;
    while (first < end && IsWhitespace(first)) ++first;
    if (first == end || m_tokens[first].type != Type::Colon) return;
    ++first;
    while (first < end && IsWhitespace(first)) ++first;
    std::size_t last = end;
    while (last > first && IsWhitespace(last - 1)) --last;
    // The mark is looked for from the end, since it counts only as the last thing in the value.
    // "red ! important" gives the value "red": `last` moves back over "important", the blank, "!"
    // and the blank before it.
    if (last > first && m_tokens[last - 1].type == Type::Ident &&
        win::EqualsIgnoreCase(m_tokens[last - 1].value, "important")) {
      std::size_t bang = last - 1;
      while (bang > first && IsWhitespace(bang - 1)) --bang;
      if (bang > first && m_tokens[bang - 1].type == Type::Delim && m_tokens[bang - 1].value == "!") {
        declaration.important = true;
        last = bang - 1;
        while (last > first && IsWhitespace(last - 1)) --last;
      }
    }
    // The value as written; only the comments between its tokens are gone.
    for (std::size_t k = first; k < last; ++k) declaration.value += Source(k);
    // "color:" and "color: !important" leave no value and are not stored, so they can't hide an
    // earlier declaration of the same property.
    if (!declaration.value.empty()) out.push_back(std::move(declaration));
  }

  // Blanks are not written when met but remembered in `blank` and put before the next token, so
  // trailing ones vanish. "ul  >li , a" becomes "ul > li, a".
  std::string SerializeSelector(std::size_t i, std::size_t end) const {
    std::string text;
    bool blank = false;
    int depth = 0;
    for (; i < end; ++i) {
      const CssToken& token = m_tokens[i];
      if (token.type == Type::Whitespace) {
        blank = !text.empty();
        continue;
      }
      // Commas and combinators are respaced only at depth 0; inside brackets, as in ":not(a,b)" or
      // "[a~=b]", they go through as written.
      if (depth == 0 && token.type == Type::Comma) {
        text += ',';
        blank = true;
        continue;
      }
      if (depth == 0 && token.type == Type::Delim && (token.value == ">" || token.value == "+" || token.value == "~")) {
        if (!text.empty()) text += ' ';
        text += token.value;
        blank = true;
        continue;
      }
      if (blank) text += ' ';
      blank = false;
      text += Source(i);
      if (IsOpener(token.type)) {
        ++depth;
      } else if (depth > 0 && (token.type == Type::CloseParen || token.type == Type::CloseSquare ||
                               token.type == Type::CloseCurly)) {
        --depth;
      }
    }
    return text;
  }

  // The span in the style sheet rather than the token's value, which has lost quotes, escapes and
  // the digits of numbers.
  std::string_view Source(std::size_t i) const {
    return m_css.substr(m_tokens[i].begin, m_tokens[i].end - m_tokens[i].begin);
  }

  std::string_view m_css;
  const std::vector<CssToken>& m_tokens;
  detail::CssRuleStore m_rules;
  mutable std::vector<Type> m_closers;  // kept between calls so that its memory is reused
};

}  // namespace

CssRuleList ParseCssRules(std::string_view css) {
  // The parser refers to this vector, so it needs a name that lives until Run has returned.
  const std::vector<CssToken> tokens = TokenizeCss(css);
  return CssRuleList(RuleParser(css, tokens).Run());
}

}  // namespace html
