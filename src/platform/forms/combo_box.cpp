/*
 * Keeps a combo box's items, selected index and text in step with one another. Inserting or
 * removing an item shifts listIndex so that it stays on the item it was on, and a new selection
 * copies that item's text into the state. Selecting by index, by matching text or by the user all
 * goes through SetListIndex, the one place that raises OnClick.
 */
#include "forms/combo_box.h"

#include <utility>

#include "forms/form_errors.h"
#include "forms/toolkit.h"

namespace forms {

ComboBox::ComboBox(Form& form, std::string name, Control* container)
    : DesignedControl(form, ControlKind::ComboBox, std::move(name), container) {}

void ComboBox::SetStyle(int style) { Update(m_state.style, style, Property::Style); }

void ComboBox::AddItem(std::string text, int index) {
  if (index < 0) index = ListCount();
  if (index > ListCount()) RaiseInvalidCall();
  m_state.items.insert(m_state.items.begin() + index, ComboBoxItem{std::move(text), 0});
  // With item 1 selected, an insertion at 0 or 1 moves the selection to 2, and one at 2 leaves it.
  // No selection, -1, is below any index and stays.
  if (m_state.listIndex >= index) ++m_state.listIndex;
  Changed(Property::Items, index);
}

void ComboBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) RaiseInvalidCall();
  m_state.items.erase(m_state.items.begin() + index);
  if (m_state.listIndex == index) {
    m_state.listIndex = -1;
    // A drop-down list's text mirrors its selected item and goes with it; in another style the
    // text is kept.
    if (m_state.style == vbComboDropdownList) m_state.text.clear();
  } else if (m_state.listIndex > index) {
    --m_state.listIndex;
  }
  Changed(Property::Items);
}

void ComboBox::Clear() {
  m_state.items.clear();
  m_state.listIndex = -1;
  m_state.text.clear();
  Changed(Property::Items);
}

const std::string& ComboBox::List(int index) const {
  if (index < 0 || index >= ListCount()) RaiseInvalidArrayIndex();
  return m_state.items[static_cast<std::size_t>(index)].text;
}

long ComboBox::ItemData(int index) const {
  if (index < 0 || index >= ListCount()) RaiseInvalidArrayIndex();
  return m_state.items[static_cast<std::size_t>(index)].data;
}

void ComboBox::SetItemData(int index, long data) {
  if (index < 0 || index >= ListCount()) RaiseInvalidArrayIndex();
  m_state.items[static_cast<std::size_t>(index)].data = data;
}

void ComboBox::SetListIndex(int index) {
  // -1 is accepted: it drops the selection and empties the text.
  if (index < -1 || index >= ListCount()) RaiseInvalidPropertyValue();
  if (m_state.listIndex == index) return;
  m_state.listIndex = index;
  m_state.text = index < 0 ? std::string() : m_state.items[static_cast<std::size_t>(index)].text;
  Changed(Property::ListIndex, index);
  if (OnClick) OnClick();
}

void ComboBox::SetText(std::string text) {
  if (m_state.style == vbComboDropdownList) {
    // A drop-down list takes only the text of one of its items, and selects it.
    for (int i = 0; i < ListCount(); ++i) {
      if (m_state.items[static_cast<std::size_t>(i)].text == text) {
        // The first match wins when items share a text. If it is already selected, SetListIndex
        // returns without raising OnClick.
        SetListIndex(i);
        return;
      }
    }
    RaiseTextReadOnly();
  }
  m_state.text = std::move(text);
  Changed(Property::Text);
}

void ComboBox::UserSelect(int index) {
  RequireUsable("choose from");
  // SetListIndex would take -1 as "none", but a user can choose only an item that exists.
  if (index < 0 || index >= ListCount())
    FailUnexpected(Name() + " has no item " + std::to_string(index) + " to choose");
  SetListIndex(index);
}

}  // namespace forms
