/*
 * Edits UTF-8 text whose caret and selection are counted in characters. A typed key goes from
 * UserType through UserKeyPress, where OnKeyPress may change or drop it, to ApplyKey, which works
 * out the new text and hands it to UserEdited. A toolkit widget that does its own editing calls
 * UserKeyPress and UserEdited directly. Text, caret and selection are all stored before anything
 * is announced, so a handler sees them in step.
 */
#include "forms/text_box.h"

#include <algorithm>
#include <utility>

#include "forms/form.h"

namespace forms {

namespace {

// Texts are UTF-8; caret positions and MaxLength count characters, as the edit control does.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Counts the bytes that begin a character: U+00E9 is stored as 0xC3 0xA9, and only the first
// counts.
int CountChars(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

// Stops at the first byte of the character at index chars, so a cut there does not split a
// sequence. In "a" followed by U+00E9, index 1 gives offset 1 and index 2 gives 3, the end; larger
// indexes also give the end.
std::size_t ByteOffset(std::string_view text, int chars) {
  std::size_t offset = 0;
  for (int seen = 0; offset < text.size(); ++offset) {
    if (!IsContinuation(text[offset])) {
      if (seen == chars) break;
      ++seen;
    }
  }
  return offset;
}

// The size of the code picks one to four bytes; U+20AC takes the three-byte branch and becomes
// 0xE2 0x82 0xAC.
std::string EncodeUtf8(int code) {
  std::string out;
  const auto c = static_cast<unsigned>(code);
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Reads one code point from `text` at `pos`, moving past it; malformed bytes count as themselves.
int DecodeUtf8(std::string_view text, std::size_t& pos) {
  // The caller must make sure that pos is inside the text. At least this one byte is consumed,
  // which is what lets the loop in UserType finish.
  const auto lead = static_cast<unsigned char>(text[pos++]);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  int code = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : extra == 1 ? lead & 0x1F : lead;
  // A sequence cut short ends at the first byte that is not a continuation, and that byte is left
  // for the next call.
  for (; extra > 0 && pos < text.size() && IsContinuation(text[pos]); --extra) {
    code = (code << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
  }
  return code;
}

}  // namespace

TextBox::TextBox(Form& form, std::string name, Control* container)
    : DesignedControl(form, ControlKind::TextBox, std::move(name), container) {}

void TextBox::SetText(std::string text) {
  // Counted here because the move below takes the contents of text away.
  const int end = CountChars(text);
  const bool differs = text != m_state.text;
  m_state.text = std::move(text);
  m_state.selStart = end;
  m_state.selLength = 0;
  Changed(Property::Text);
  Changed(Property::Selection);
  if (differs && OnChange) OnChange();
}

void TextBox::SetMaxLength(int length) {
  m_state.maxLength = std::max(0, length);
  Changed(Property::Style);
}

void TextBox::SetMultiLine(bool multiLine) {
  m_state.multiLine = multiLine;
  Changed(Property::Style);
}

void TextBox::SetLocked(bool locked) {
  m_state.locked = locked;
  Changed(Property::Style);
}

void TextBox::SetSelStart(int start) {
  m_state.selStart = std::clamp(start, 0, CountChars(m_state.text));
  // Moving the start drops the selection, so code that selects a range sets SelStart first and
  // SelLength second.
  m_state.selLength = 0;
  Changed(Property::Selection);
}

void TextBox::SetSelLength(int length) {
  // With 5 characters and a start of 3, a length of 10 becomes 2.
  m_state.selLength = std::clamp(length, 0, CountChars(m_state.text) - m_state.selStart);
  Changed(Property::Selection);
}

void TextBox::UserSelectAll() {
  RequireUsable("select the text of");
  UserSelect(0, CountChars(m_state.text));
}

void TextBox::UserType(std::string_view keys) {
  RequireUsable("type into");
  for (std::size_t pos = 0; pos < keys.size();) {
    const int typed = DecodeUtf8(keys, pos);
    // Enter and Escape in a one-line box go to the form's Default and Cancel buttons.
    if (!m_state.multiLine && typed == vbKeyReturn) {
      Parent().UserPressEnter();
      continue;
    }
    if (typed == vbKeyEscape) {
      Parent().UserPressEscape();
      continue;
    }
    const int key = UserKeyPress(typed);
    // A locked box still raises OnKeyPress; the lock only keeps the key out of the text.
    if (key != 0 && !m_state.locked) ApplyKey(key);
  }
}

int TextBox::UserKeyPress(int keyAscii) {
  // Checked for each key, since the handler of an earlier one may have changed the control, and a
  // toolkit can call this without UserType.
  RequireUsable("type into");
  int key = keyAscii;
  if (OnKeyPress) OnKeyPress(key);
  return key;
}

void TextBox::ApplyKey(int keyAscii) {
  const std::string& text = m_state.text;
  int start = m_state.selStart;
  int length = m_state.selLength;
  std::string insert;
  if (keyAscii == vbKeyBack) {
    // Backspace without a selection becomes the deletion of a one-character selection before the
    // caret; at the start of the text there is nothing to delete.
    if (length == 0) {
      if (start == 0) return;
      --start;
      length = 1;
    }
  } else {
    insert = keyAscii == vbKeyReturn ? std::string("\r\n") : EncodeUtf8(keyAscii);
    // The limit applies to the length after the edit, so a full box still accepts typing over a
    // selection: 5 characters with 2 selected and 1 typed make 4. Enter counts as two characters.
    // Backspace skips this test, so text that code made longer than the limit can still be
    // shortened.
    const int after = CountChars(text) - length + CountChars(insert);
    if (m_state.maxLength > 0 && after > m_state.maxLength) return;  // the box takes no more
  }
  const std::size_t from = ByteOffset(text, start);
  const std::size_t to = ByteOffset(text, start + length);
  std::string edited = text.substr(0, from) + insert + text.substr(to);
  UserEdited(std::move(edited), start + CountChars(insert), 0);
}

void TextBox::UserEdited(std::string text, int selStart, int selLength) {
  // Compared before the move replaces the old text. An edit that leaves the text the same still
  // announces Text and Selection but raises no OnChange.
  const bool differs = text != m_state.text;
  m_state.text = std::move(text);
  m_state.selStart = std::clamp(selStart, 0, CountChars(m_state.text));
  m_state.selLength = std::clamp(selLength, 0, CountChars(m_state.text) - m_state.selStart);
  Changed(Property::Text);
  Changed(Property::Selection);
  if (differs && OnChange) OnChange();
}

void TextBox::UserSelect(int selStart, int selLength) {
  m_state.selStart = std::clamp(selStart, 0, CountChars(m_state.text));
  m_state.selLength = std::clamp(selLength, 0, CountChars(m_state.text) - m_state.selStart);
  Changed(Property::Selection);
}

}  // namespace forms
