#pragma once
// The window of the theme tool. It lists the themes FrontPage has open, opens the chosen one into
// a working copy, shows its elements as a ticked list and its preview page, and recolours the
// ticked elements whenever a brightness, saturation or hue slider is let go, with exact undo, redo
// and reset through two edit histories; a colour band shows the sliders' effect while they move.
//
// It holds the open-theme record: the theme lists, the element rows (the visible element list
// with the keys, their image groups as item data and their ticks, and the hidden list of their
// file names at the same positions) and the folders of the theme's copies.
//
// The implementation is split by concern: frmThemeTinctoria_Design.cpp (the controls),
// frmThemeTinctoria_Load.cpp (start-up, closing, the menu buttons), frmThemeTinctoria_Themes.cpp
// (the theme lists), frmThemeTinctoria.cpp (opening a theme), frmThemeTinctoria_Selection.cpp
// (ticks), frmThemeTinctoria_Pass.cpp (sliders, pass, undo, redo, reset),
// frmThemeTinctoria_Preview.cpp, frmThemeTinctoria_Band.cpp, frmThemeTinctoria_Layout.cpp and
// frmThemeTinctoria_Save.cpp (Save, Save As and the save the questions run).

#include <cstdint>
#include <functional>
#include <string>

#include "forms/forms.h"
#include "theme_editor/ColourBand.h"
#include "theme_editor/EditHistory.h"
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

  // For the save workflow: the status line, repainted at once; the busy state (hourglass,
  // frames disabled), which also keeps the window from closing.
  void SetStatus(const std::string& text);
  void SetBusy(bool busy);

  // Saves the open theme: over itself in FrontPage's themes folder (`saveAsNew` false), or as a
  // new theme uploaded into the web and taken over by FrontPage; then applies it to the web or
  // to the page that uses it when asked, and refreshes the web. True when saved to the end;
  // false after telling the user why not (the failure report names the statement that failed).
  bool SaveTheme(const std::string& themeName, const std::string& themeTitle, bool applyToWeb, bool saveAsNew);
  // Runs the save-as dialog with SaveAsPrompt and, when confirmed, SaveTheme as a new theme.
  bool PromptSaveAs(bool applyToWeb);

  // The colorization and its histories.
  void ProcessSelection();
  void RenderElement(int row);
  void Undo();
  void Redo();
  void Reset();
  void ResetSliders();

  // Selection: the tick change over a row's image group, and the four bulk commands.
  void SelectAll();
  void SelectNone();
  void SelectActive();
  void SelectNormal();

  void GeneratePreview();
  void WritePreviewFile(const std::string& path, const std::string& page);
  // A page address, relative to the preview page, that names exactly this file of the theme.
  static std::string PreviewAddress(const std::string& themeName, const std::string& fileName);

  void SetUpColourBand();
  void RefreshColourBand();

  // Containers first: the controls inside them name them.
  forms::Frame frameImageList{*this, "frameImageList"};
  forms::Frame frameImageListControl{*this, "frameImageListControl"};
  forms::Frame framePreview{*this, "framePreview"};
  forms::Frame frameProcess{*this, "frameProcess"};
  forms::Frame frameMenu{*this, "frameMenu"};
  forms::PictureBox picPreview{*this, "picPreview", &framePreview};

  forms::Label lblTheme{*this, "lblTheme", &frameImageList};
  forms::ComboBox cmbThemeLabel{*this, "cmbThemeLabel", &frameImageList};
  forms::ComboBox cmbThemeName{*this, "cmbThemeName", &frameImageList};
  forms::ListBox lstImageNames{*this, "lstImageNames", &frameImageList};

  forms::CommandButton cmdSelectAll{*this, "cmdSelectAll", &frameImageListControl};
  forms::CommandButton cmdSelectNone{*this, "cmdSelectNone", &frameImageListControl};
  forms::CommandButton cmdSelectActive{*this, "cmdSelectActive", &frameImageListControl};
  forms::CommandButton cmdSelectNormal{*this, "cmdSelectNormal", &frameImageListControl};

  forms::Label lblPreview{*this, "lblPreview", &framePreview};
  forms::ListBox lstGifNames{*this, "lstGifNames", &framePreview};
  forms::WebBrowser wbbImagePreview{*this, "wbbImagePreview", &picPreview};

  forms::Label lblBrightness{*this, "lblBrightness", &frameProcess};
  forms::Label lblSaturation{*this, "lblSaturation", &frameProcess};
  forms::Label lblHue{*this, "lblHue", &frameProcess};
  forms::Slider sldBrightness{*this, "sldBrightness", &frameProcess};
  forms::Slider sldSaturation{*this, "sldSaturation", &frameProcess};
  forms::Slider sldHue{*this, "sldHue", &frameProcess};
  forms::Label lblBVal{*this, "lblBVal", &frameProcess};
  forms::Label lblSVal{*this, "lblSVal", &frameProcess};
  forms::Label lblHVal{*this, "lblHVal", &frameProcess};
  forms::PictureBox picBand{*this, "picBand", &frameProcess};
  forms::Image imgBand{*this, "imgBand", &frameProcess};
  forms::CommandButton cmdUndo{*this, "cmdUndo", &frameProcess};
  forms::CommandButton cmdRedo{*this, "cmdRedo", &frameProcess};
  forms::CommandButton cmdReset{*this, "cmdReset", &frameProcess};

  forms::CommandButton cmdSave{*this, "cmdSave", &frameMenu};
  forms::CommandButton cmdSaveAs{*this, "cmdSaveAs", &frameMenu};
  forms::CommandButton btnAbout{*this, "btnAbout", &frameMenu};
  forms::CommandButton btnHelp{*this, "btnHelp", &frameMenu};
  forms::CommandButton cmdCancel{*this, "cmdCancel", &frameMenu};

  forms::Label lblStatus{*this, "lblStatus"};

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

  // The window's state.
  bool WindowStarting = false;
  bool FirstPaintPending = true;
  bool Busy = false;
  bool RevertingThemeChoice = false;
  std::string SaveAsPrompt;

  // Selection.
  bool ShowSharedNotice = true;
  bool GroupPropagated = false;
  std::string SharedImageNotice;

  // The pass and the histories.
  EditHistory UndoHistory;
  EditHistory RedoHistory;
  bool NewStepPending = false;
  std::int16_t JpegQualityChoice = 0;  // -1 ask at the next JPEG element, 1 to 100 chosen
  bool PassRunning = false;
  bool SuppressPass = false;
  // Told as the pass takes each ticked element in turn: how many it has rebuilt, how many it
  // rebuilds and the key of the one it starts on; told once more when all are rebuilt, with no
  // key. For a caller that shows how far a long pass is (the command line's batch verbs).
  std::function<void(int rebuilt, int count, const std::string& key)> PassObserver;

  // The colour band, with its own Colorizer for the window's life.
  ColourBand Band;

 private:
  void Form_Load() override;
  void Form_Paint() override;
  void Form_Resize() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;
  void Form_Unload(bool& cancel) override;

  // Start-up.
  void ListWebThemes();
  void ShowLoadFailure(bool componentMissing);

  // The theme lists.
  void cmbThemeLabel_Click();
  void cmbThemeName_Click();
  // The question before the modified open theme is left: vbYes, vbNo or vbCancel.
  int AskAboutModifiedTheme();
  // The histories, Undo and Redo and the modified flag of a theme just opened (or not).
  void StartAfresh();

  // Selection.
  void lstImageNames_ItemCheck(int row);
  void cmdSelectAll_Click();
  void cmdSelectNone_Click();
  void cmdSelectActive_Click();
  void cmdSelectNormal_Click();
  // Ticks set by code in bulk: without the notice, keeping the list's scroll position and current
  // row. Ticks set by the history operations (`fromHistory`) commit nothing.
  void ChangeTicksQuietly(bool fromHistory, const std::function<void()>& change);
  // Ticks (or unticks) every row that `pick` chooses, quietly.
  void TickRows(bool ticked, bool (*pick)(const std::string& key));
  // Select Active and Select Normal: ticks the rows `pick` chooses, then the notice once.
  void SelectGroup(bool (*pick)(const std::string& key), const char* starting, const char* done);

  // Sliders.
  void Slider_Scroll(forms::Slider& slider);
  void Slider_Change(forms::Slider& slider);
  void ShowSliderValue(forms::Slider& slider);
  // Commits the step being adjusted: the next pass opens a new one.
  void CommitStep();
  // Undo and Redo: moves the last step of one history onto the other and rebuilds what it touched.
  void MoveStep(EditHistory& from, EditHistory& to, const std::string& command);
  // Rebuilds each row of the step just moved by Undo or Redo and ticks exactly those it changed.
  void ApplyMovedStep(const EditHistory& moved, bool renderBeforeTick);

  // The menu row.
  void cmdSave_Click();
  void cmdSaveAs_Click();
  void btnAbout_Click();
  void btnHelp_Click();
  void cmdCancel_Click();
  // FrontPage's main window to the front, through its automation server.
  void BringFrontPageToTop();

  // Adds the row of an element whose value named `fileName`, when that file is in the theme.
  void AddElementRow(const std::string& key, const std::string& fileName, std::int16_t& groupCounter);

  // True while Undo, Redo or Reset set ticks: their tick changes never commit the open step.
  bool m_historyTicking = false;
  // True while a tick change spreads over its group, whose own ItemCheck events it then ignores.
  bool m_spreadingTick = false;
};
