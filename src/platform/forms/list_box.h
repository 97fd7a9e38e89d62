#pragma once
// A list of texts, each with an ItemData number; with Style 1 every item has a check box and
// Selected(i) is its tick. As in VB, ItemCheck(i) is raised whenever an item's tick changes,
// by the user or by code, and Click whenever ListIndex changes, by the user or by code.

#include <functional>
#include <vector>

#include "forms/control.h"

namespace forms {

inline constexpr int vbListBoxStandard = 0;
inline constexpr int vbListBoxCheckbox = 1;

struct ListBoxItem {
  std::string text;
  long data = 0;
  bool selected = false;
};

struct ListBoxState {
  int style = vbListBoxStandard;
  std::vector<ListBoxItem> items;
  int listIndex = -1;
  int topIndex = 0;
  int newIndex = -1;
};

class ListBox : public DesignedControl<ListBoxState> {
 public:
  ListBox(Form& form, std::string name, Control* container = nullptr);

  int Style() const { return m_state.style; }
  void SetStyle(int style);

  // index -1 (or ListCount) appends. The current item and TopIndex follow the inserted or
  // removed item as they do in a Windows list.
  void AddItem(std::string text, int index = -1);
  void RemoveItem(int index);  // error 5 for an index out of range
  void Clear();
  int ListCount() const { return static_cast<int>(m_state.items.size()); }
  const std::string& List(int index) const;  // error 381 out of range
  void SetList(int index, std::string text);
  long ItemData(int index) const;
  void SetItemData(int index, long data);
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);

  int ListIndex() const { return m_state.listIndex; }  // -1: none
  void SetListIndex(int index);                        // error 380 out of range
  int TopIndex() const { return m_state.topIndex; }
  void SetTopIndex(int index);
  int NewIndex() const { return m_state.newIndex; }  // where the last AddItem put its item

  std::function<void()> OnClick;
  std::function<void(int index)> OnItemCheck;
  std::function<void()> OnDblClick;

  void UserClickItem(int index);    // makes it the current item
  void UserToggleCheck(int index);  // clicks its check box: current item, then the tick
  void UserDoubleClickItem(int index);
  void UserScrollTo(int topIndex);

 private:
  const ListBoxItem& At(int index, int errorNumber) const;
  ListBoxItem& At(int index, int errorNumber);
};

}  // namespace forms
