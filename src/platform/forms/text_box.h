#pragma once
// An edit box. As in VB, KeyPress comes before a typed key reaches the text and may drop it
// (by setting the key to 0) or change it; Change follows every change of the text, whether
// typed or set by code. MaxLength limits typing only, not what code sets.

#include <functional>

#include "forms/control.h"

namespace forms {

inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyEscape = 27;

struct TextBoxState {
  std::string text;
  int maxLength = 0;
  bool multiLine = false;
  bool locked = false;
  int selStart = 0;
  int selLength = 0;
};

class TextBox : public DesignedControl<TextBoxState> {
 public:
  TextBox(Form& form, std::string name, Control* container = nullptr);

  const std::string& Text() const { return m_state.text; }
  // Puts the caret after the new text and raises Change when the text differs.
  void SetText(std::string text);
  int MaxLength() const { return m_state.maxLength; }  // 0: no limit
  void SetMaxLength(int length);
  bool MultiLine() const { return m_state.multiLine; }
  void SetMultiLine(bool multiLine);
  bool Locked() const { return m_state.locked; }  // read-only for the user
  void SetLocked(bool locked);

  // Caret and selection, in characters (UTF-8 code points) of Text.
  int SelStart() const { return m_state.selStart; }
  int SelLength() const { return m_state.selLength; }
  void SetSelStart(int start);
  void SetSelLength(int length);

  std::function<void(int& keyAscii)> OnKeyPress;
  std::function<void()> OnChange;

  // The user types these characters one key at a time at the caret: each goes through
  // KeyPress, then replaces the selection (Backspace, "\b", deletes it or the character before
  // the caret), then Change. The Qt toolkit does not use this; see UserKeyPress.
  void UserType(std::string_view keys);
  void UserSelectAll();

  // For a toolkit whose widget edits the text itself: the key the user pressed, through
  // KeyPress; the result is the key to let through, 0 to drop it.
  int UserKeyPress(int keyAscii);
  // ...then the widget's text after the edit, and its caret and selection.
  void UserEdited(std::string text, int selStart, int selLength);
  void UserSelect(int selStart, int selLength);

 private:
  void ApplyKey(int keyAscii);
};

}  // namespace forms
