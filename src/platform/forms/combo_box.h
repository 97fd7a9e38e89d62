#pragma once
// A combo box; the system uses Style 2, the drop-down list whose Text is the current item's.
// Click is raised whenever ListIndex changes, by the user or by code, as in VB.

#include <functional>
#include <vector>

#include "forms/control.h"

namespace forms {

inline constexpr int vbComboDropdown = 0;
inline constexpr int vbComboDropdownList = 2;

struct ComboBoxItem {
  std::string text;
  long data = 0;
};

struct ComboBoxState {
  int style = vbComboDropdown;
  std::vector<ComboBoxItem> items;
  int listIndex = -1;
  std::string text;
};

class ComboBox : public DesignedControl<ComboBoxState> {
 public:
  ComboBox(Form& form, std::string name, Control* container = nullptr);

  int Style() const { return m_state.style; }
  void SetStyle(int style);

  void AddItem(std::string text, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const { return static_cast<int>(m_state.items.size()); }
  const std::string& List(int index) const;  // error 381 out of range
  long ItemData(int index) const;
  void SetItemData(int index, long data);

  int ListIndex() const { return m_state.listIndex; }  // -1: none
  void SetListIndex(int index);                        // error 380 out of range
  // The current item's text (a drop-down list), or the typed text (Style 0).
  const std::string& Text() const { return m_state.text; }
  void SetText(std::string text);

  std::function<void()> OnClick;

  void UserSelect(int index);
};

}  // namespace forms
