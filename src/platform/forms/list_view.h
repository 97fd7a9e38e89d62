#pragma once
// The common-controls list view, in its icon, small icon, list and report views. Items are
// numbered from 0 here (VB counts ListItems from 1); their images are keys of the view's image
// lists; SubItem(1...) fills the report view's further columns.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/constants.h"
#include "forms/control.h"

namespace forms {

class ImageList;

struct ColumnHeader {
  std::string text;
  int width = 1440;  // twips
};

class ListItem {
 public:
  const std::string& Text() const { return m_text; }
  const std::string& Key() const { return m_key; }
  const std::string& Icon() const { return m_icon; }
  const std::string& SmallIcon() const { return m_smallIcon; }
  // Column `column` (1 and up) of the report view; empty when not set.
  std::string SubItem(int column) const;

 private:
  friend class ListView;
  std::string m_text;
  std::string m_key;
  std::string m_icon;
  std::string m_smallIcon;
  std::vector<std::string> m_subItems;
};

class ListView : public Control {
 public:
  ListView(Form& form, std::string name, Control* container = nullptr);

  int View() const { return m_view; }  // lvwIcon, lvwSmallIcon, lvwList, lvwReport
  void SetView(int view);
  void AddColumn(std::string text, int widthTwips = 1440);
  const std::vector<ColumnHeader>& Columns() const { return m_columns; }

  ListItem& AddItem(std::string text, std::string key = {}, std::string icon = {}, std::string smallIcon = {});
  void SetSubItem(int index, int column, std::string text);
  void Clear();
  int ListCount() const { return static_cast<int>(m_items.size()); }
  const ListItem& Item(int index) const;  // error 35600 out of range

  int SelectedIndex() const { return m_selected; }  // -1: none
  const ListItem* SelectedItem() const;
  void SetSelectedIndex(int index);

  ImageList* Icons() const { return m_icons; }
  void SetIcons(ImageList* images);
  ImageList* SmallIcons() const { return m_smallIcons; }
  void SetSmallIcons(ImageList* images);

  std::function<void(const ListItem& item)> OnItemClick;
  std::function<void()> OnClick;

  // A click on an item selects it, then ItemClick and Click; a click beside the items raises
  // Click only, keeping the selection.
  void UserClickItem(int index);
  void UserClickBesideItems();

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;

 private:
  ListItem& At(int index);

  int m_view = lvwIcon;
  std::vector<ColumnHeader> m_columns;
  int m_designView = lvwIcon;
  std::vector<ColumnHeader> m_designColumns;
  std::vector<std::unique_ptr<ListItem>> m_items;
  int m_selected = -1;
  ImageList* m_icons = nullptr;
  ImageList* m_smallIcons = nullptr;
};

}  // namespace forms
