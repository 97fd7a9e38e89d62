// The sliders, the colorization pass and the histories, checked against what the Colorizer itself
// makes of FrontPage's copies.

#include <gtest/gtest.h>

#include <cstdlib>

#include "theme_editor/frmJPEGQF.h"
#include "theme_window_fixture.h"

namespace {

using frmThemeTinctoriaPass = ThemeWindowTest;
// Stands in a list of steps for one in which the element was not ticked. A tone is written as
// brightness and saturation in percent, then hue.
constexpr ThemeWindowTest::Tone kNeutral{};
constexpr const char* kBanner = "active/nav-banner-image";  // habanner.gif, a group of its own
constexpr const char* kRuler = "active/separator-image";    // haruler.gif

// The mean difference of two pictures' channels, 0 to 255.
double MeanDifference(const forms::StdPicture& a, const forms::StdPicture& b) {
  // Pictures of different size, or empty ones, count as the greatest possible difference. The test
  // also keeps the division below from dividing by zero.
  if (a->rgba.size() != b->rgba.size() || a->rgba.empty()) return 255.0;
  double sum = 0;
  for (std::size_t i = 0; i < a->rgba.size(); ++i) sum += std::abs(int{a->rgba[i]} - int{b->rgba[i]});
  return sum / static_cast<double>(a->rgba.size());
}

// Harbour (every element a file of its own) open with the given rows ticked.
class HarbourPass : public frmThemeTinctoriaPass {
 protected:
  // The ticks are cleared first because UserToggleCheck flips a row and would untick one already
  // ticked. The log is emptied last, so a test sees only the lines of its own actions.
  void OpenHarbour(const std::vector<std::string>& ticked) {
    Show();
    m_window.cmbThemeLabel.UserSelect(1);
    ASSERT_EQ(m_window.ThemeName, "harbour");
    m_window.cmdSelectNone.UserClick();
    for (const std::string& key : ticked) m_window.lstImageNames.UserToggleCheck(Row(key));
    TakeLog();
  }
  std::string Work(const char* file) const { return ReadFile(WorkFile(file)); }
  std::string Original(const char* file) const { return ReadFile(CacheFile(file)); }
};

TEST_F(HarbourPass, LettingGoOfASliderRebuildsTheTickedElementsFromFrontPagesCopy) {
  OpenHarbour({kBanner, kRuler});
  const int refreshes = m_window.wbbImagePreview.RefreshCount();
  Drag(m_window.sldBrightness, 150);

  ASSERT_EQ(m_window.UndoHistory.StepCount(), 1);
  // The history stores factors in the order saturation, hue, brightness, unlike the tones given to
  // Expected. A brightness of 150 % is therefore 1.5 in the third place here and 150 in the first
  // place below.
  EXPECT_EQ(m_window.UndoHistory.LastEntry(Row(kBanner)), (ToneSettings{1.0, 0.0, 1.5}));
  EXPECT_EQ(m_window.UndoHistory.LastEntry(Row(kRuler)), (ToneSettings{1.0, 0.0, 1.5}));
  // A row that was not ticked still gets an entry for the step, a neutral one, so step numbers
  // mean the same for every row.
  EXPECT_TRUE(m_window.UndoHistory.LastEntry(Row("active/list-image-1"))->IsNeutral());
  EXPECT_EQ(Work("habanner.gif"), Expected("habanner.gif", {{150, 100, 0}}));
  EXPECT_NE(Work("habanner.gif"), Original("habanner.gif"));
  EXPECT_EQ(Work("haruler.gif"), Expected("haruler.gif", {{150, 100, 0}}));
  // The bullet was not ticked, so its working copy must still equal FrontPage's copy byte for
  // byte.
  EXPECT_EQ(Work("habul1.gif"), Original("habul1.gif"));
  EXPECT_TRUE(m_window.ThemeModified);
  EXPECT_EQ(m_window.lblBVal.Caption(), "150 %");
  EXPECT_FALSE(m_window.cmdUndo.Enabled()) << "the step is still open";
  EXPECT_EQ(m_window.wbbImagePreview.RefreshCount(), refreshes + 1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                           "Processing selection ( 2 items )...", "  active/nav-banner-image (habanner.gif)...",
                           "  active/separator-image (haruler.gif)...", "Selection processed",
                           "Generating theme preview...", "  Loading preview HTML...", "  Performing substitutions...",
                           "  Saving preview HTML...", "Theme preview generated."}));

  // The open step takes the new value: 120 %, not 150 % and then 120 %.
  Drag(m_window.sldBrightness, 120);
  EXPECT_EQ(m_window.UndoHistory.StepCount(), 1);
  EXPECT_EQ(Work("habanner.gif"), Expected("habanner.gif", {{120, 100, 0}}));
}

TEST_F(HarbourPass, AnObserverHearsOfEachTickedElementBeforeItIsRebuiltAndOfTheEnd) {
  OpenHarbour({kBanner, kRuler});
  std::vector<std::string> told;
  // The first number is how many elements are finished, so it is 0 at the first call. The closing
  // call has both numbers equal and an empty key, which is why "2/2  banner" has two spaces.
  m_window.PassObserver = [&](int rebuilt, int count, const std::string& key) {
    // The file is read inside the callback, which shows what is on disk at that moment: untouched
    // at the first call, rebuilt by the second.
    told.push_back(std::to_string(rebuilt) + "/" + std::to_string(count) + " " + key + " banner " +
                   (Work("habanner.gif") == Original("habanner.gif") ? "as it was" : "rebuilt"));
  };
  Drag(m_window.sldBrightness, 150);
  EXPECT_EQ(told, (std::vector<std::string>{"0/2 active/nav-banner-image banner as it was",
                                            "1/2 active/separator-image banner rebuilt", "2/2  banner rebuilt"}));

  // Nothing ticked, no pass: the observer hears nothing.
  told.clear();
  m_window.cmdSelectNone.UserClick();
  // With nothing ticked the drag brings up a message box, which needs an answer.
  m_ui.AnswerMsgBox(forms::vbOK);
  Drag(m_window.sldHue, 30);
  EXPECT_TRUE(told.empty());
}

TEST_F(HarbourPass, DraggingMovesTheColourBandOnlyUntilTheSliderIsLetGo) {
  OpenHarbour({kBanner});
  const forms::StdPicture neutralBand = m_window.picBand.Picture();
  // The bands are JPEG pictures, so likeness is measured and not exact equality: under 4 of 255
  // counts as the same, over 30 as clearly recoloured.
  EXPECT_LT(MeanDifference(neutralBand, m_window.imgBand.Picture()), 4.0) << "at neutral both bands look the same";
  m_window.sldHue.UserScrollTo(90);
  EXPECT_EQ(m_window.lblHVal.Caption(), "90");
  EXPECT_GT(MeanDifference(m_window.picBand.Picture(), neutralBand), 30.0);
  m_window.sldHue.UserScrollTo(-45);
  EXPECT_EQ(m_window.lblHVal.Caption(), "-45");
  EXPECT_TRUE(m_window.UndoHistory.IsEmpty());
  EXPECT_EQ(Work("habanner.gif"), Original("habanner.gif"));
  EXPECT_TRUE(TakeLog().empty());
  // Only the release starts the pass, and it takes the last position. The earlier 90 leaves
  // nothing behind, so the result is a hue of -45 and not 45.
  m_window.sldHue.UserRelease();
  EXPECT_EQ(Work("habanner.gif"), Expected("habanner.gif", {{100, 100, -45}}));
}

TEST_F(HarbourPass, UndoRedoAndResetMoveWholeStepsAndRebuildExactly) {
  OpenHarbour({kBanner});
  Drag(m_window.sldBrightness, 150);
  // Ticking commits the step: the sliders go back and Undo comes up.
  m_window.lstImageNames.UserToggleCheck(Row(kRuler));
  EXPECT_EQ(m_window.sldBrightness.Value(), 100);
  EXPECT_TRUE(m_window.cmdUndo.Enabled());
  EXPECT_EQ(Work("habanner.gif"), Expected("habanner.gif", {{150, 100, 0}})) << "committing rebuilds nothing";
  Drag(m_window.sldHue, 60);
  ASSERT_EQ(m_window.UndoHistory.StepCount(), 2);
  // The steps are listed oldest first. The banner was ticked for both, the ruler only for the
  // second, so the ruler's list starts with a neutral step.
  const std::string bannerTwoSteps = Expected("habanner.gif", {{150, 100, 0}, {100, 100, 60}});
  const std::string rulerTwoSteps = Expected("haruler.gif", {kNeutral, {100, 100, 60}});
  EXPECT_EQ(Work("habanner.gif"), bannerTwoSteps);
  EXPECT_EQ(Work("haruler.gif"), rulerTwoSteps);

  m_window.cmdUndo.UserClick();
  EXPECT_EQ(Work("habanner.gif"), Expected("habanner.gif", {{150, 100, 0}}));
  EXPECT_EQ(Work("haruler.gif"), Expected("haruler.gif", {kNeutral}));
  EXPECT_EQ(TickedKeys(), (std::vector<std::string>{kBanner, kRuler})) << "the rows the undone step changed";
  EXPECT_EQ(m_window.UndoHistory.StepCount(), 1);
  EXPECT_EQ(m_window.RedoHistory.StepCount(), 1);
  EXPECT_TRUE(m_window.cmdUndo.Enabled());
  EXPECT_TRUE(m_window.cmdRedo.Enabled());
  EXPECT_EQ(m_window.sldHue.Value(), 0);
  EXPECT_EQ(m_window.wbbImagePreview.LastRefreshLevel(), forms::REFRESH_COMPLETELY);

  // The step undone here had changed the banner alone, so the ruler loses its tick. With no step
  // left, Undo goes grey.
  m_window.cmdUndo.UserClick();
  EXPECT_EQ(TickedKeys(), (std::vector<std::string>{kBanner}));
  EXPECT_FALSE(m_window.cmdUndo.Enabled());

  // Two redos bring back both steps, and the files must match the earlier results byte for byte,
  // which shows that nothing is lost on the way.
  m_window.cmdRedo.UserClick();
  m_window.cmdRedo.UserClick();
  EXPECT_EQ(Work("habanner.gif"), bannerTwoSteps);
  EXPECT_EQ(Work("haruler.gif"), rulerTwoSteps);
  EXPECT_EQ(TickedKeys(), (std::vector<std::string>{kBanner, kRuler}));
  EXPECT_FALSE(m_window.cmdRedo.Enabled());
  EXPECT_EQ(CountLog("Undo over"), 2);
  EXPECT_EQ(CountLog("Redo over"), 2);

  m_window.cmdReset.UserClick();
  // Reset ticks every row of Harbour, and the loop below then checks each of those files against
  // FrontPage's copy.
  EXPECT_EQ(TickedKeys().size(), 38u);
  for (int i = 0; i < m_window.RowCount(); ++i)
    EXPECT_EQ(ReadFile(WorkFile(m_window.RowFileName(i))), ReadFile(CacheFile(m_window.RowFileName(i))))
        << m_window.RowKey(i);
  EXPECT_TRUE(m_window.UndoHistory.IsEmpty());
  EXPECT_TRUE(m_window.RedoHistory.IsEmpty());
  EXPECT_FALSE(m_window.cmdUndo.Enabled());
  EXPECT_FALSE(m_window.cmdRedo.Enabled());
  EXPECT_TRUE(m_window.ThemeModified) << "Reset keeps the flag";
  EXPECT_EQ(CountLog("Reset over"), 1);
}

// Undo and Redo set ticks by code; with the sliders away from neutral that used to commit, which
// emptied the redo history just filled.
TEST_F(HarbourPass, UndoWithTheSlidersMovedKeepsWhatItCanRedo) {
  OpenHarbour({kBanner});
  Drag(m_window.sldBrightness, 150);
  m_window.lstImageNames.UserToggleCheck(Row(kRuler));
  // The step stays open and the hue slider stays at 60, which is the state Undo has to cope with
  // here.
  Drag(m_window.sldHue, 60);
  m_window.cmdUndo.UserClick();
  EXPECT_EQ(m_window.RedoHistory.StepCount(), 1);
  EXPECT_TRUE(m_window.cmdRedo.Enabled());
  m_window.cmdRedo.UserClick();
  EXPECT_EQ(Work("habanner.gif"), Expected("habanner.gif", {{150, 100, 0}, {100, 100, 60}}));
}

// Undo used to leave the pending flag as it was, so the next change wrote into the step before.
TEST_F(HarbourPass, AfterUndoTheNextChangeOpensANewStep) {
  OpenHarbour({kBanner});
  Drag(m_window.sldBrightness, 150);
  m_window.lstImageNames.UserToggleCheck(Row(kRuler));
  Drag(m_window.sldHue, 60);
  m_window.cmdUndo.UserClick();
  Drag(m_window.sldSaturation, 50);
  // One step was left after the undo, and the saturation change adds the second. Step 1 must still
  // hold the brightness of 1.5.
  ASSERT_EQ(m_window.UndoHistory.StepCount(), 2);
  EXPECT_EQ(m_window.UndoHistory.Entry(Row(kBanner), 1), (ToneSettings{1.0, 0.0, 1.5}));
  EXPECT_EQ(Work("habanner.gif"), Expected("habanner.gif", {{150, 100, 0}, {100, 50, 0}}));

  // Undoing the only step, then changing, recolours from step 1 again instead of writing step 0.
  m_window.cmdUndo.UserClick();
  // Two undos are needed, one for the saturation step and one for the brightness step before it.
  m_window.cmdUndo.UserClick();
  ASSERT_TRUE(m_window.UndoHistory.IsEmpty());
  Drag(m_window.sldSaturation, 200);
  EXPECT_EQ(m_window.UndoHistory.StepCount(), 1);
  // A single tone is expected: the undone 150 and 50 must not find their way into the rebuilt
  // file.
  EXPECT_EQ(Work("habanner.gif"), Expected("habanner.gif", {{100, 200, 0}}));
}

TEST_F(HarbourPass, WithNothingTickedTheUserIsToldAndTheSlidersGoBack) {
  OpenHarbour({});
  m_ui.AnswerMsgBox(forms::vbOK);
  Drag(m_window.sldBrightness, 150);
  ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.prompt,
            "No theme elements have been selected. Please select one or more elements to process.");
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.icon, forms::vbInformation);
  // The refused change must not stay on the sliders, or they would show a setting that no element
  // has.
  EXPECT_EQ(m_window.sldBrightness.Value(), 100);
  EXPECT_EQ(m_window.lblBVal.Caption(), "100 %");
  EXPECT_TRUE(m_window.UndoHistory.IsEmpty());
}

// Derives from nothing, so a handler for std::exception does not catch it and it can travel out
// through the pass.
struct Interrupted {};
[[noreturn]] void Interrupt(const std::string&) { throw Interrupted{}; }

TEST_F(HarbourPass, APassLeftByAnyWayStillLetsTheNextOneRun) {
  OpenHarbour({});
  // The box nobody answers ends the pass by an exception that is none of its own.
  const forms::UnexpectedHandler previous = forms::SetUnexpectedHandler(&Interrupt);
  // No answer is queued, so the message about nothing being ticked reaches the handler, which
  // throws out of the middle of the drag.
  EXPECT_THROW(Drag(m_window.sldBrightness, 150), Interrupted);
  // Put back at once, so that later boxes meet the usual handler again.
  forms::SetUnexpectedHandler(previous);
  // The flag must be cleared on the way out even by a foreign exception, so that the next drag can
  // run a pass.
  EXPECT_FALSE(m_window.PassRunning);
  // The tick commits what the sliders showed, which puts them back.
  m_window.lstImageNames.UserToggleCheck(Row(kBanner));
  Drag(m_window.sldHue, 30);
  // Only the hue of 30 shows: the interrupted 150 was never recorded as a step and must not colour
  // the banner.
  EXPECT_EQ(Work("habanner.gif"), Expected("habanner.gif", {{100, 100, 30}}));
}

TEST_F(HarbourPass, AFullHistoryRefusesTheChangeAndKeepsEverything) {
  OpenHarbour({kBanner});
  Drag(m_window.sldBrightness, 150);
  // The first toggle commits the open step and unticks the banner; the second ticks it again, so
  // the later drag has an element to work on.
  m_window.lstImageNames.UserToggleCheck(Row(kBanner));
  m_window.lstImageNames.UserToggleCheck(Row(kBanner));
  // Steps are pushed straight into the history until it refuses one, which spares thousands of
  // passes and touches no image.
  while (m_window.UndoHistory.PushStep()) {
  }
  const std::string before = Work("habanner.gif");
  m_ui.AnswerMsgBox(forms::vbOK);
  Drag(m_window.sldHue, 30);
  ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.prompt,
            "The undo history is full: it holds 32767 changes. This change was not made.\r\nSave the theme to keep "
            "its images, or press Reset to start again from the original images.");
  // The refused change neither adds a step nor pushes out the oldest, whose 1.5 is checked below.
  EXPECT_EQ(m_window.UndoHistory.StepCount(), EditHistory::kMaxSteps);
  EXPECT_EQ(m_window.sldHue.Value(), 0);
  EXPECT_EQ(Work("habanner.gif"), before);
  EXPECT_EQ(m_window.UndoHistory.Entry(Row(kBanner), 1), (ToneSettings{1.0, 0.0, 1.5}));
}

// Dusk has three JPEG elements.
TEST_F(frmThemeTinctoriaPass, AJpegElementAsksForTheQualityOncePerNewStep) {
  Show();
  ASSERT_EQ(m_window.ThemeName, "dusk");
  // The script must be in place before the drag, because the dialog opens inside the pass.
  m_ui.PlayModal<frmJPEGQF>([](frmJPEGQF& dialog) {
    dialog.txtQF.UserSelectAll();
    dialog.txtQF.UserType("90");
    dialog.btnOK.UserClick();
  });
  Drag(m_window.sldHue, 30);
  EXPECT_EQ(m_ui.ModalForms(), (std::vector<std::string>{"frmJPEGQF"}));
  EXPECT_EQ(m_window.JpegQualityChoice, 90);
  EXPECT_EQ(ReadFile(WorkFile("dubanner.jpg")), Expected("dubanner.jpg", {{100, 100, 30}}, 90));
  EXPECT_EQ(ReadFile(WorkFile("duback.jpg")), Expected("duback.jpg", {{100, 100, 30}}, 90));

  // The same step again: no question.
  Drag(m_window.sldHue, 50);
  EXPECT_EQ(m_ui.ModalForms().size(), 1u);
  EXPECT_EQ(ReadFile(WorkFile("dunbanner.jpg")), Expected("dunbanner.jpg", {{100, 100, 50}}, 90));

  // A new step asks again; closing the dialog by its frame gives the design value 75.
  m_window.cmdSelectNone.UserClick();
  // Changing the ticks commits the open step, so the next drag starts a new one even though the
  // same elements end up ticked.
  m_window.cmdSelectAll.UserClick();
  m_ui.PlayModal<frmJPEGQF>([](frmJPEGQF& dialog) { dialog.UserClose(); });
  Drag(m_window.sldBrightness, 80);
  EXPECT_EQ(m_ui.ModalForms().size(), 2u);
  EXPECT_EQ(m_window.JpegQualityChoice, 75);
  // The first step counts with 50, the value that replaced 30. The file is rebuilt through both
  // steps with the latest quality, so 75 applies and the earlier 90 plays no part.
  EXPECT_EQ(ReadFile(WorkFile("dubanner.jpg")), Expected("dubanner.jpg", {{100, 100, 50}, {80, 100, 0}}, 75));
}

}  // namespace
