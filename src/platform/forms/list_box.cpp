/*
 * Keeps a list's items together with the indexes that point into them, and adjusts those indexes
 * as items come and go. Setters called by code and the User methods meet in SetListIndex,
 * SetSelected and SetTopIndex, so handlers run the same way for both. In the check box style a
 * tick is stored in the item and is independent of the current item; otherwise being selected
 * means being the current item.
 */
#include "forms/list_box.h"

#include <algorithm>
#include <utility>

#include "forms/form_errors.h"
#include "forms/toolkit.h"

namespace forms {

ListBox::ListBox(Form& form, std::string name, Control* container)
    : DesignedControl(form, ControlKind::ListBox, std::move(name), container) {}

void ListBox::SetStyle(int style) { Update(m_state.style, style, Property::Style); }

// The error number picks what a bad index raises: 381 gives the property array error, any other
// value the invalid call error.
const ListBoxItem& ListBox::At(int index, int errorNumber) const {
  if (index < 0 || index >= ListCount()) {
    if (errorNumber == 381) RaiseInvalidArrayIndex();
    RaiseInvalidCall();
  }
  return m_state.items[static_cast<std::size_t>(index)];
}

ListBoxItem& ListBox::At(int index, int errorNumber) {
  return const_cast<ListBoxItem&>(static_cast<const ListBox*>(this)->At(index, errorNumber));
}

void ListBox::AddItem(std::string text, int index) {
  if (index < 0) index = ListCount();
  if (index > ListCount()) RaiseInvalidCall();
  m_state.items.insert(m_state.items.begin() + index, ListBoxItem{std::move(text), 0, false});
  m_state.newIndex = index;
  // An item inserted at or above the current one pushes it down: with ListIndex 2, inserting at 1
  // or 2 gives 3, at 3 leaves 2. The field is set directly, so OnClick does not run.
  if (m_state.listIndex >= index) ++m_state.listIndex;
  Changed(Property::Items, index);
}

void ListBox::RemoveItem(int index) {
  // Called only for its range check, which must come before the erase.
  At(index, 5);
  m_state.items.erase(m_state.items.begin() + index);
  if (m_state.listIndex == index) {
    m_state.listIndex = -1;
  } else if (m_state.listIndex > index) {
    --m_state.listIndex;
  }
  // With five items and TopIndex 4, removing one gives 3. The inner max keeps the upper bound at 0
  // when the list becomes empty.
  m_state.topIndex = std::clamp(m_state.topIndex, 0, std::max(0, ListCount() - 1));
  Changed(Property::Items);
}

void ListBox::Clear() {
  m_state.items.clear();
  m_state.listIndex = -1;
  m_state.topIndex = 0;
  m_state.newIndex = -1;
  Changed(Property::Items);
}

const std::string& ListBox::List(int index) const { return At(index, 381).text; }

void ListBox::SetList(int index, std::string text) {
  At(index, 381).text = std::move(text);
  Changed(Property::ItemText, index);
}

long ListBox::ItemData(int index) const { return At(index, 381).data; }

void ListBox::SetItemData(int index, long data) { At(index, 381).data = data; }

bool ListBox::Selected(int index) const {
  const ListBoxItem& item = At(index, 381);
  return m_state.style == vbListBoxCheckbox ? item.selected : index == m_state.listIndex;
}

void ListBox::SetSelected(int index, bool selected) {
  ListBoxItem& item = At(index, 381);
  if (m_state.style != vbListBoxCheckbox) {
    // Without check boxes, selecting makes the item current, and deselecting matters only for the
    // item that is current.
    if (selected) {
      SetListIndex(index);
    } else if (index == m_state.listIndex) {
      SetListIndex(-1);
    }
    return;
  }
  if (item.selected == selected) return;
  item.selected = selected;
  Changed(Property::ItemChecked, index);
  if (OnItemCheck) OnItemCheck(index);
}

void ListBox::SetListIndex(int index) {
  if (index < -1 || index >= ListCount()) RaiseInvalidPropertyValue();
  // Setting the same index again stops here, so it raises no Click. Otherwise the new index is
  // stored first and the handler already sees it.
  if (m_state.listIndex == index) return;
  m_state.listIndex = index;
  Changed(Property::ListIndex, index);
  if (OnClick) OnClick();
}

void ListBox::SetTopIndex(int index) {
  // An index out of range is clamped, not refused: 10 in a list of four items becomes 3.
  const int top = std::clamp(index, 0, std::max(0, ListCount() - 1));
  Update(m_state.topIndex, top, Property::TopIndex);
}

void ListBox::UserClickItem(int index) {
  RequireUsable("click an item of");
  if (index < 0 || index >= ListCount()) FailUnexpected(Name() + " has no item " + std::to_string(index) + " to click");
  SetListIndex(index);
}

void ListBox::UserToggleCheck(int index) {
  RequireUsable("tick an item of");
  if (m_state.style != vbListBoxCheckbox) FailUnexpected(Name() + " has no check boxes");
  if (index < 0 || index >= ListCount()) FailUnexpected(Name() + " has no item " + std::to_string(index) + " to tick");
  // The tick changes first, so OnItemCheck runs before OnClick, and OnClick runs only if the item
  // was not already current.
  SetSelected(index, !m_state.items[static_cast<std::size_t>(index)].selected);
  SetListIndex(index);
}

void ListBox::UserDoubleClickItem(int index) {
  UserClickItem(index);
  if (OnDblClick) OnDblClick();
}

void ListBox::UserScrollTo(int topIndex) {
  RequireUsable("scroll");
  SetTopIndex(topIndex);
}

}  // namespace forms
