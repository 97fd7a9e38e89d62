/*
 * Holds each item through its own unique_ptr, so the reference AddItem returns stays valid as more
 * items are added, until Clear or RestoreDesign destroys the item. The selection is an index into
 * the items, with -1 for none. Selecting by code only reports the change, while the User methods
 * also run the click handlers. SaveDesign and RestoreDesign copy the view and the columns to and
 * from a second set of fields.
 */
#include "forms/list_view.h"

#include <utility>

#include "forms/form_errors.h"
#include "forms/toolkit.h"

namespace forms {

std::string ListItem::SubItem(int column) const {
  // Columns count from 1, so column 1 is element 0 of the stored texts. A column never filled
  // gives an empty text, not an error.
  if (column < 1 || column > static_cast<int>(m_subItems.size())) return {};
  return m_subItems[static_cast<std::size_t>(column - 1)];
}

ListView::ListView(Form& form, std::string name, Control* container)
    : Control(form, ControlKind::ListView, std::move(name), container) {}

void ListView::SetView(int view) {
  if (view < lvwIcon || view > lvwReport) RaiseInvalidPropertyValue();
  Update(m_view, view, Property::View);
}

void ListView::AddColumn(std::string text, int widthTwips) {
  m_columns.push_back({std::move(text), widthTwips});
  Changed(Property::View);
}

ListItem& ListView::AddItem(std::string text, std::string key, std::string icon, std::string smallIcon) {
  // Only items with a key are compared, so any number may go without one.
  if (!key.empty()) {
    for (const auto& item : m_items) {
      if (item->Key() == key) RaiseKeyNotUnique();
    }
  }
  auto item = std::make_unique<ListItem>();
  item->m_text = std::move(text);
  item->m_key = std::move(key);
  item->m_icon = std::move(icon);
  item->m_smallIcon = std::move(smallIcon);
  m_items.push_back(std::move(item));
  Changed(Property::Items, ListCount() - 1);
  return *m_items.back();
}

ListItem& ListView::At(int index) {
  if (index < 0 || index >= ListCount()) RaiseIndexOutOfBounds();
  return *m_items[static_cast<std::size_t>(index)];
}

// The cast lets both forms of access share one range check; At itself changes nothing.
const ListItem& ListView::Item(int index) const { return const_cast<ListView*>(this)->At(index); }

void ListView::SetSubItem(int index, int column, std::string text) {
  ListItem& item = At(index);
  if (column < 1) RaiseIndexOutOfBounds();
  // Grows the row just far enough: setting column 3 of an item with no sub-items makes three, the
  // first two empty. Shorter rows are left as they are.
  if (item.m_subItems.size() < static_cast<std::size_t>(column))
    item.m_subItems.resize(static_cast<std::size_t>(column));
  item.m_subItems[static_cast<std::size_t>(column - 1)] = std::move(text);
  Changed(Property::ItemText, index);
}

void ListView::Clear() {
  m_items.clear();
  // Reset along with the items, since SelectedItem uses any index from 0 up without checking it
  // against the list.
  m_selected = -1;
  Changed(Property::Items);
}

const ListItem* ListView::SelectedItem() const {
  return m_selected < 0 ? nullptr : m_items[static_cast<std::size_t>(m_selected)].get();
}

void ListView::SetSelectedIndex(int index) {
  if (index < -1 || index >= ListCount()) RaiseIndexOutOfBounds();
  if (m_selected == index) return;
  m_selected = index;
  Changed(Property::ListIndex, index);
}

void ListView::SetIcons(ImageList* images) {
  m_icons = images;
  Changed(Property::Items);
}

void ListView::SetSmallIcons(ImageList* images) {
  m_smallIcons = images;
  Changed(Property::Items);
}

void ListView::UserClickItem(int index) {
  RequireUsable("click an item of");
  if (index < 0 || index >= ListCount()) FailUnexpected(Name() + " has no item " + std::to_string(index) + " to click");
  // Clicking the item already selected reports no change here, yet both handlers below still run.
  SetSelectedIndex(index);
  if (OnItemClick) OnItemClick(*m_items[static_cast<std::size_t>(index)]);
  if (OnClick) OnClick();
}

void ListView::UserClickBesideItems() {
  RequireUsable("click");
  if (OnClick) OnClick();
}

void ListView::SaveDesign() {
  m_designView = m_view;
  m_designColumns = m_columns;
}

void ListView::RestoreDesign() {
  m_view = m_designView;
  m_columns = m_designColumns;
  // Items are not saved with the design, so they are dropped, and the selection has to go with
  // them.
  m_items.clear();
  m_selected = -1;
}

}  // namespace forms
