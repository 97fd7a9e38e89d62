// Ticking elements: a tick always reaches the whole image group (the rows using one file), with
// the shared-image notice when it reached others; a tick change by the user commits the step the
// sliders are adjusting. The four bulk commands.

#include <functional>

#include "shared/diagnostic_log.h"
#include "shared/notice.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "win/ansi_text.h"

using modSharedCode::LogLine;

namespace {

constexpr const char* kTitle = "Theme Tinctoria";

bool AnyKey(const std::string&) { return true; }
// substr(0, 7) takes the length of "active/"; a shorter key gives a shorter string, which simply
// does not match.
bool ActiveKey(const std::string& key) { return win::EqualsIgnoreCase(key.substr(0, 7), "active/"); }
bool NormalKey(const std::string& key) { return win::EqualsIgnoreCase(key.substr(0, 7), "normal/"); }

}  // namespace

// Brings the rows of the clicked row's group to its tick. m_spreadingTick keeps the events raised
// by SetRowTicked from starting the spreading again.
void frmThemeTinctoria::lstImageNames_ItemCheck(int row) {
  if (m_spreadingTick) return;
  const bool ticked = RowTicked(row);
  const int group = RowGroup(row);
  int reached = 0;
  m_spreadingTick = true;
  for (int i = 0; i < RowCount(); ++i) {
    if (RowGroup(i) != group) continue;
    SetRowTicked(i, ticked);
    ++reached;
  }
  m_spreadingTick = false;

  // The clicked row is counted too, so 1 means that no other row shares the image.
  if (reached > 1) {
    GroupPropagated = true;
    if (ShowSharedNotice) {
      lstImageNames.Refresh();
      ShowSharedNotice = modSharedCode::ShowNotice(SharedImageNotice, kTitle, 64);
    }
  }
  // Undo, Redo and Reset set the ticks of the step they moved; that is no change of the user's.
  if (m_historyTicking) return;
  // 100, 100 and 0 are the sliders' neutral positions: nothing is being adjusted, so there is no
  // step to commit.
  if (sldBrightness.Value() == 100 && sldSaturation.Value() == 100 && sldHue.Value() == 0) return;
  CommitStep();
}

// Ends the step being adjusted. The redo steps go, since they would otherwise be applied on top of
// a step they did not follow.
void frmThemeTinctoria::CommitStep() {
  NewStepPending = true;
  ResetSliders();
  RedoHistory.Clear();
  cmdRedo.SetEnabled(false);
  cmdUndo.SetEnabled(true);
}

// Runs change with the notice off and puts list position, current row and notice setting back
// afterwards. The restoring sits in a destructor so that it also happens when change throws.
void frmThemeTinctoria::ChangeTicksQuietly(bool fromHistory, const std::function<void()>& change) {
  const bool showNotice = ShowSharedNotice;
  const int topRow = lstImageNames.TopIndex();
  const int currentRow = lstImageNames.ListIndex();
  ShowSharedNotice = false;
  m_historyTicking = fromHistory;
  struct Restore {
    frmThemeTinctoria& window;
    bool showNotice;
    int topRow;
    int currentRow;
    ~Restore() {
      window.m_historyTicking = false;
      window.lstImageNames.SetTopIndex(topRow);
      if (currentRow >= 0) window.lstImageNames.SetListIndex(currentRow);
      window.ShowSharedNotice = showNotice;
    }
  } restore{*this, showNotice, topRow, currentRow};
  change();
}

void frmThemeTinctoria::TickRows(bool ticked, bool (*pick)(const std::string& key)) {
  ChangeTicksQuietly(false, [&] {
    for (int i = 0; i < RowCount(); ++i)
      if (pick(RowKey(i))) SetRowTicked(i, ticked);
  });
}

// No notice here: with every row picked, no tick reaches a row that was not asked for.
void frmThemeTinctoria::SelectAll() {
  LogLine("Selecting all theme elements...");
  TickRows(true, &AnyKey);
  LogLine("All theme elements selected.");
}

void frmThemeTinctoria::SelectNone() {
  LogLine("Deselecting all theme elements...");
  TickRows(false, &AnyKey);
  LogLine("All theme elements deselected.");
}

// ChangeTicksQuietly holds back the notice for each row, while lstImageNames_ItemCheck still
// records in GroupPropagated that a group was spread. Cleared beforehand, the flag lets one notice
// appear for the whole command.
void frmThemeTinctoria::SelectGroup(bool (*pick)(const std::string& key), const char* starting, const char* done) {
  LogLine(starting);
  GroupPropagated = false;
  TickRows(true, pick);
  if (GroupPropagated && ShowSharedNotice) {
    lstImageNames.Refresh();
    ShowSharedNotice = modSharedCode::ShowNotice(SharedImageNotice, kTitle, 64);
  }
  LogLine(done);
}

void frmThemeTinctoria::SelectActive() {
  SelectGroup(&ActiveKey, "Selecting active theme elements...", "Active theme elements selected.");
}

void frmThemeTinctoria::SelectNormal() {
  SelectGroup(&NormalKey, "Selecting normal theme elements...", "Normal theme elements selected.");
}

void frmThemeTinctoria::cmdSelectAll_Click() { SelectAll(); }
void frmThemeTinctoria::cmdSelectNone_Click() { SelectNone(); }
void frmThemeTinctoria::cmdSelectActive_Click() { SelectActive(); }
void frmThemeTinctoria::cmdSelectNormal_Click() { SelectNormal(); }
