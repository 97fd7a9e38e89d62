/*
 * Tests EditHistory, a bounded stack of steps that each hold one ToneSettings per row. Steps are
 * pushed, written through the last one, popped, or moved whole to another history, as undo and
 * redo need. Reads of a step that does not exist give an empty result, while writing to a row
 * outside the table raises a VB error.
 */
#include "theme_editor/EditHistory.h"

#include <gtest/gtest.h>

#include "win/vb_error.h"

namespace {

TEST(EditHistory, StartsEmptyAndStepZeroHoldsNothing) {
  EditHistory history;
  EXPECT_TRUE(history.IsEmpty());
  EXPECT_EQ(history.StepCount(), 0);
  history.SetLastEntry(0, 1.5, 10.0, 0.5);  // no step to write into
  EXPECT_FALSE(history.LastEntry(0));
  EXPECT_FALSE(history.Entry(0, 0));
  // Popping an empty history is harmless and does not take the count below zero.
  history.PopStep();
  EXPECT_EQ(history.StepCount(), 0);
}

TEST(EditHistory, ANewStepStartsAtZeroAndTheLastStepIsTheOneWritten) {
  EditHistory history;
  ASSERT_TRUE(history.PushStep());
  EXPECT_EQ(history.LastEntry(3), (ToneSettings{0.0, 0.0, 0.0}));
  // A fresh entry is all zeros, whereas neutral is 1, 0, 1, so an unwritten row can be told from
  // one set to neutral.
  EXPECT_FALSE(history.LastEntry(3)->IsNeutral());
  history.SetLastEntry(3, 1.5, -30.0, 1.2);
  ASSERT_TRUE(history.PushStep());
  history.SetLastEntry(3, 1.0, 0.0, 1.0);
  // Fields are saturation, hue, brightness; the setter takes brightness, hue, saturation.
  EXPECT_EQ(history.Entry(3, 1), (ToneSettings{1.2, -30.0, 1.5}));
  EXPECT_TRUE(history.Entry(3, 2)->IsNeutral());
  EXPECT_EQ(history.LastEntry(3), history.Entry(3, 2));
  // Steps count from 1: with two pushed, 1 and 2 exist, and both 3 and 0 give nothing.
  EXPECT_FALSE(history.Entry(3, 3));
  EXPECT_FALSE(history.Entry(3, 0));

  history.PopStep();
  EXPECT_EQ(history.StepCount(), 1);
  EXPECT_EQ(history.LastEntry(3), (ToneSettings{1.2, -30.0, 1.5}));
  history.Clear();
  EXPECT_TRUE(history.IsEmpty());
}

TEST(EditHistory, TheLastStepMovesWholeToTheOtherHistory) {
  EditHistory undo;
  EditHistory redo;
  EXPECT_FALSE(undo.MoveLastStepTo(redo)) << "nothing to move";
  undo.PushStep();
  undo.SetLastEntry(0, 1.5, 0.0, 1.0);
  undo.PushStep();
  undo.SetLastEntry(0, 1.0, 45.0, 1.0);
  // A second row is written in the same step to show that the move carries the whole step, not
  // just one row.
  undo.SetLastEntry(2, 1.0, 45.0, 1.0);
  ASSERT_TRUE(undo.MoveLastStepTo(redo));
  EXPECT_EQ(undo.StepCount(), 1);
  EXPECT_EQ(redo.StepCount(), 1);
  EXPECT_EQ(redo.LastEntry(0), (ToneSettings{1.0, 45.0, 1.0}));
  EXPECT_EQ(redo.LastEntry(2), (ToneSettings{1.0, 45.0, 1.0}));
  EXPECT_EQ(undo.LastEntry(0), (ToneSettings{1.0, 0.0, 1.5}));
  ASSERT_TRUE(redo.MoveLastStepTo(undo));
  EXPECT_EQ(undo.LastEntry(2), (ToneSettings{1.0, 45.0, 1.0}));
  EXPECT_TRUE(redo.IsEmpty());

  // Fills redo to its limit; the loop ends when PushStep refuses.
  while (redo.PushStep()) {
  }
  EXPECT_FALSE(undo.MoveLastStepTo(redo)) << "no room";
  // A refused move must leave the source intact: undo had one step, got one back from redo, and
  // still has two.
  EXPECT_EQ(undo.StepCount(), 2);
}

TEST(EditHistory, NeutralMeansExactlyNeutral) {
  EXPECT_TRUE((ToneSettings{1.0, 0.0, 1.0}).IsNeutral());
  // The comparison has no tolerance, so even a difference of one ten-millionth counts as an edit.
  EXPECT_FALSE((ToneSettings{1.0, 0.0, 1.0000001}).IsNeutral());
  EXPECT_FALSE((ToneSettings{1.0, -1.0, 1.0}).IsNeutral());
  EXPECT_FALSE((ToneSettings{0.99, 0.0, 1.0}).IsNeutral());
}

TEST(EditHistory, RowsOutsideTheTableAreRefused) {
  EditHistory history;
  history.PushStep();
  history.SetLastEntry(kElementKeySlots - 1, 2.0, 0.0, 1.0);
  EXPECT_EQ(history.LastEntry(kElementKeySlots - 1)->brightness, 2.0);
  // The nearest rows outside the valid range, which runs from 0 to kElementKeySlots - 1.
  for (int row : {-1, kElementKeySlots}) {
    try {
      history.SetLastEntry(row, 1.0, 0.0, 1.0);
      ADD_FAILURE() << "row " << row << " was accepted";
    } catch (const win::VbError& error) {
      EXPECT_EQ(error.Number(), win::vbErrSubscriptOutOfRange);
    }
  }
}

TEST(EditHistory, AFullHistoryRefusesAnotherStepAndKeepsEveryStep) {
  EditHistory history;
  for (int step = 1; step <= EditHistory::kMaxSteps; ++step) {
    ASSERT_TRUE(history.PushStep());
    // Gives neighbouring steps different hues from -180 to 179: step 1 gets -179, step 180 gets 0
    // and step 360 gets -180. A lost or shifted step would then show in the checks of the first
    // and last ones.
    history.SetLastEntry(0, 1.0, static_cast<double>(step % 360 - 180), 1.0);
  }
  EXPECT_TRUE(history.IsFull());
  EXPECT_FALSE(history.PushStep());
  EXPECT_EQ(history.StepCount(), EditHistory::kMaxSteps);
  EXPECT_EQ(history.Entry(0, 1)->hue, 1.0 - 180.0);
  EXPECT_EQ(history.LastEntry(0)->hue, static_cast<double>(EditHistory::kMaxSteps % 360 - 180));
  // Fullness is not permanent: removing one step makes room for exactly one more.
  history.PopStep();
  EXPECT_FALSE(history.IsFull());
  EXPECT_TRUE(history.PushStep());
}

}  // namespace
