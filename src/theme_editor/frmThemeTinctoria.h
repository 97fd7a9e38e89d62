#pragma once
// The window of the theme tool. It holds the open-theme record: the theme lists, the element
// rows (the visible element list with the keys, their image groups as item data and their
// ticks, and the hidden list of their file names at the same positions) and the folders of
// the theme's copies.

#include <cstdint>
#include <string>

#include "forms/forms.h"
#include "theme_editor/ElementKeys.h"

// What opening a theme came to; the window finishes the opening accordingly.
enum class OpenThemeOutcome { Opened, CopyFailed, FailedWhileReading };

class frmThemeTinctoria : public forms::Form {
 public:
  frmThemeTinctoria();

  // Opens the theme chosen in the hidden theme-name list: copies FrontPage's cached copy to
  // WorkFolder and fills the element rows from its three stylesheets. Failures are shown to
  // the user and logged here.
  OpenThemeOutcome OpenTheme();
  // Reads a stylesheet file into StyleMarkup; false (after telling the user) when it cannot.
  bool LoadStyleSheet(const std::string& path);

  // The element rows.
  int RowCount() const { return lstImageNames.ListCount(); }
  const std::string& RowKey(int row) const { return lstImageNames.List(row); }
  const std::string& RowFileName(int row) const { return lstGifNames.List(row); }
  int RowGroup(int row) const { return static_cast<int>(lstImageNames.ItemData(row)); }
  bool RowTicked(int row) const { return lstImageNames.Selected(row); }
  void SetRowTicked(int row, bool ticked) { lstImageNames.SetSelected(row, ticked); }
  // The first row whose file name equals `fileName` without regard to case, or -1.
  int FindRowFile(const std::string& fileName) const;

  forms::Frame frameImageList{*this, "frameImageList"};
  forms::Frame framePreview{*this, "framePreview"};
  forms::ComboBox cmbThemeLabel{*this, "cmbThemeLabel", &frameImageList};
  forms::ComboBox cmbThemeName{*this, "cmbThemeName", &frameImageList};
  forms::ListBox lstImageNames{*this, "lstImageNames", &frameImageList};
  forms::ListBox lstGifNames{*this, "lstGifNames", &framePreview};

  // The open-theme record.
  ElementKeyTable ElementKeys;
  std::string ThemeName;
  std::int16_t CurrentThemeIndex = -1;
  std::string ThemeCacheFolder;  // ends with "\"
  std::string TempFolder;        // ends with "\"
  std::string WorkFolder;
  bool ThemeModified = false;
  // The text LoadStyleSheet made for the blank page: the stylesheet inside a style element.
  std::string StyleMarkup;

 private:
  // Adds the row of an element whose value named `fileName`, when that file is in the theme.
  void AddElementRow(const std::string& key, const std::string& fileName, std::int16_t& groupCounter);
};
