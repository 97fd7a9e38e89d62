// The two theme lists: the visible one of labels and the hidden one of names at the same
// positions, and the switch from one theme to another.

#include "forms/forms.h"
#include "shared/diagnostic_log.h"
#include "theme_editor/frmThemeTinctoria.h"

using modSharedCode::LogLine;

void frmThemeTinctoria::cmbThemeLabel_Click() { cmbThemeName.SetListIndex(cmbThemeLabel.ListIndex()); }

void frmThemeTinctoria::cmbThemeName_Click() {
  if (RevertingThemeChoice) {
    RevertingThemeChoice = false;
    return;
  }
  LogLine("Changing theme combo selection to " + cmbThemeName.Text() + "...");
  if (ThemeModified) {
    LogLine("Earlier theme modified: " + cmbThemeName.List(CurrentThemeIndex));
    int answer = AskAboutModifiedTheme();
    if (answer == forms::vbYes) {
      LogLine("Saving modified theme...");
      if (!SaveTheme(cmbThemeName.List(CurrentThemeIndex), cmbThemeLabel.List(CurrentThemeIndex), false, false))
        answer = forms::vbCancel;
    }
    if (answer == forms::vbCancel) {
      LogLine("Theme change/save cancelled. Reverting combo selections...");
      RevertingThemeChoice = true;
      cmbThemeLabel.SetListIndex(CurrentThemeIndex);
      return;
    }
  }

  const OpenThemeOutcome outcome = OpenTheme();
  // Whatever came of the opening, nothing of the previous theme's edits belongs to these rows.
  if (outcome == OpenThemeOutcome::Opened) GeneratePreview();
  StartAfresh();
  if (outcome == OpenThemeOutcome::Opened) SelectAll();
}

void frmThemeTinctoria::StartAfresh() {
  ResetSliders();
  UndoHistory.Clear();
  cmdUndo.SetEnabled(false);
  RedoHistory.Clear();
  cmdRedo.SetEnabled(false);
  ThemeModified = false;
  NewStepPending = true;
}
