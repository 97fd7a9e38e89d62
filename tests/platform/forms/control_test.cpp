// The rules every control shares: code that sets a value raises the control's event once
// (and not at all for the same value), every change reaches the toolkit while the form is
// loaded, and a person cannot act on what is hidden, disabled or behind a modal form.

#include "forms/control.h"

#include <gtest/gtest.h>

#include <functional>

#include "test_window.h"
#include "vb_error_of.h"

namespace {

using forms_test::ShownWindow;
using forms_test::TestWindow;

// One row for each control and event under test. The test body sets 1, 1 and 0, so a row must
// arrange its control so that both values are valid and 1 is a change from the starting state.
struct CodeSetCase {
  const char* name;
  // Wires the counter to the control's event and returns the action that sets value v.
  std::function<std::function<void(int)>(TestWindow&, int&)> wire;
};

void PrintTo(const CodeSetCase& c, std::ostream* os) { *os << c.name; }

class CodeSetTest : public testing::TestWithParam<CodeSetCase> {};

TEST_P(CodeSetTest, RaisesOneEventPerChangeAndNoneForTheSameValue) {
  ShownWindow shown;
  int events = 0;
  // The returned action keeps references to the window and, through the handler, to the counter,
  // so it must not outlive either.
  const auto set = GetParam().wire(shown.window, events);
  set(1);
  EXPECT_EQ(events, 1);
  set(1);
  EXPECT_EQ(events, 1) << "the same value again raised the event";
  set(0);
  EXPECT_EQ(events, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, CodeSetTest,
    testing::Values(CodeSetCase{"TextBoxChange",
                                [](TestWindow& w, int& n) {
                                  w.txt.OnChange = [&n] { ++n; };
                                  // The number becomes text, so the box receives "1", "1" and "0".
                                  return std::function<void(int)>([&w](int v) { w.txt.SetText(std::to_string(v)); });
                                }},
                    CodeSetCase{"CheckBoxClick",
                                [](TestWindow& w, int& n) {
                                  w.chk.OnClick = [&n] { ++n; };
                                  return std::function<void(int)>([&w](int v) { w.chk.SetValue(v); });
                                }},
                    CodeSetCase{"SliderChange",
                                [](TestWindow& w, int& n) {
                                  w.sld.OnChange = [&n] { ++n; };
                                  return std::function<void(int)>([&w](int v) { w.sld.SetValue(v); });
                                }},
                    CodeSetCase{"ScrollBarChange",
                                [](TestWindow& w, int& n) {
                                  w.vs.OnChange = [&n] { ++n; };
                                  return std::function<void(int)>([&w](int v) { w.vs.SetValue(v); });
                                }},
                    CodeSetCase{"ListBoxClickOnListIndex",
                                [](TestWindow& w, int& n) {
                                  // Two items, because the test selects index 1 and then index 0.
                                  // They are added before the handler is attached, so that only
                                  // the selections can be counted.
                                  w.lst.AddItem("a");
                                  w.lst.AddItem("b");
                                  w.lst.OnClick = [&n] { ++n; };
                                  return std::function<void(int)>([&w](int v) { w.lst.SetListIndex(v); });
                                }},
                    CodeSetCase{"ListBoxItemCheck",
                                [](TestWindow& w, int& n) {
                                  w.lst.SetStyle(forms::vbListBoxCheckbox);
                                  w.lst.AddItem("a");
                                  // The handler is given the index of the item, which must be 0 as
                                  // the list has only that one.
                                  w.lst.OnItemCheck = [&n](int index) {
                                    EXPECT_EQ(index, 0);
                                    ++n;
                                  };
                                  // Turns the values into ticks: 1 ticks the item, a second 1
                                  // changes nothing, and 0 unticks it.
                                  return std::function<void(int)>([&w](int v) { w.lst.SetSelected(0, v == 1); });
                                }},
                    CodeSetCase{"ComboBoxClick",
                                [](TestWindow& w, int& n) {
                                  w.cmb.SetStyle(forms::vbComboDropdownList);
                                  // As with the list box, indexes 0 and 1 must both exist.
                                  w.cmb.AddItem("a");
                                  w.cmb.AddItem("b");
                                  w.cmb.OnClick = [&n] { ++n; };
                                  return std::function<void(int)>([&w](int v) { w.cmb.SetListIndex(v); });
                                }}),
    [](const testing::TestParamInfo<CodeSetCase>& param) { return std::string(param.param.name); });

// Follows one caption through the form's life. Before Load nothing is pushed; while loaded, two
// equal assignments give one push; after Unload the count stays at 1.
TEST(ControlTest, ChangesReachTheToolkitOnlyWhileTheFormIsLoaded) {
  forms_test::RecordingToolkit ui;
  TestWindow window;
  window.lbl.SetCaption("design");
  EXPECT_TRUE(ui.pushes.empty()) << "design-time settings are read at load, not pushed";
  window.Load();
  window.lbl.SetCaption("loaded");
  window.lbl.SetCaption("loaded");
  EXPECT_EQ(ui.CountPushes("lbl", forms::Property::Caption), 1);
  window.Unload();
  window.lbl.SetCaption("unloaded");
  EXPECT_EQ(ui.CountPushes("lbl", forms::Property::Caption), 1);
}

TEST(ControlTest, ChangesMadeByTheUserAreAlsoPushed) {
  ShownWindow shown;
  // Puts 40 inside the slider's range. Pushes are counted by property, so this change of the
  // maximum does not add to the count for Value.
  shown.window.sld.SetMax(100);
  shown.window.sld.UserScrollTo(40);
  shown.window.txt.UserType("x");
  EXPECT_EQ(shown.ui.CountPushes("sld", forms::Property::Value), 1);
  EXPECT_EQ(shown.ui.CountPushes("txt", forms::Property::Text), 1);
}

// What is set before the form is shown counts as its design state; what is done afterwards, by
// code or by the user, is dropped by Unload. So the text goes from "75" to "20" and back to "75",
// and the item added at run time disappears.
TEST(ControlTest, UnloadGivesControlsBackTheirDesignState) {
  forms::HeadlessToolkit ui;
  TestWindow window;
  window.chk.SetCaption("Design");
  window.txt.SetText("75");
  window.Show();
  window.chk.UserClick();
  window.txt.SetText("20");
  window.lst.AddItem("run-time item");
  window.cmdOK.SetEnabled(false);
  // Unload can be refused, and then nothing would have been put back, so the checks below make
  // sense only after a true result.
  ASSERT_TRUE(window.Unload());
  EXPECT_EQ(window.chk.Value(), forms::vbUnchecked);
  EXPECT_EQ(window.chk.Caption(), "Design");
  EXPECT_EQ(window.txt.Text(), "75");
  EXPECT_EQ(window.lst.ListCount(), 0);
  EXPECT_TRUE(window.cmdOK.Enabled());
}

TEST(ControlTest, NegativeSizesAreInvalidPropertyValues) {
  forms::HeadlessToolkit ui;
  TestWindow window;
  EXPECT_EQ(test_support::VbErrorOf([&] { window.cmdOK.SetWidth(-1); }).number, 380);
}

// The label sits in the frame. IsUsable takes the containers into account, while Enabled reports
// only the control's own setting, which is why the two differ once the frame is disabled.
TEST(ControlTest, ContainersTakeTheirControlsWithThemWithoutChangingTheirOwnState) {
  ShownWindow shown;
  EXPECT_TRUE(shown.window.lbl.IsUsable());
  shown.window.frame.SetEnabled(false);
  EXPECT_FALSE(shown.window.lbl.IsUsable());
  EXPECT_TRUE(shown.window.lbl.Enabled());
  // Enabled again first, so that the second loss of use can come only from the frame being hidden.
  shown.window.frame.SetEnabled(true);
  shown.window.frame.SetVisible(false);
  EXPECT_FALSE(shown.window.lbl.IsUsable());
}

TEST(ControlTest, SetFocusOnAControlThatCannotTakeItIsError5) {
  ShownWindow shown;
  shown.window.txt.SetFocus();
  EXPECT_TRUE(shown.window.txt.HasFocus());
  EXPECT_EQ(shown.window.ActiveControl(), &shown.window.txt);
  shown.window.cmdOK.SetVisible(false);
  // The failed call must leave the focus where it was, which the next line checks on the text box.
  EXPECT_EQ(test_support::VbErrorOf([&] { shown.window.cmdOK.SetFocus(); }).number, 5);
  EXPECT_TRUE(shown.window.txt.HasFocus());
}

using ControlDeathTest = testing::Test;

// EXPECT_DEATH runs its block in a child process and matches the text against what that process
// writes to stderr. The window is therefore built inside the block, and nothing done there reaches
// the parent.
TEST(ControlDeathTest, TheUserCannotClickADisabledButton) {
  EXPECT_DEATH(
      {
        ShownWindow shown;
        shown.window.cmdOK.SetEnabled(false);
        shown.window.cmdOK.UserClick();
      },
      "cannot click frmTest.cmdOK");
}

// The label itself is not hidden, only its container, yet the message names the label because that
// is what the user tried to click.
TEST(ControlDeathTest, TheUserCannotTypeIntoAHiddenFrame) {
  EXPECT_DEATH(
      {
        ShownWindow shown;
        shown.window.frame.SetVisible(false);
        shown.window.lbl.UserClick();
      },
      "frmTest.lbl");
}

// Load without Show: the form exists and its button is enabled, but there is nothing on screen to
// click.
TEST(ControlDeathTest, TheUserCannotActOnAFormThatIsNotShown) {
  EXPECT_DEATH(
      {
        forms::HeadlessToolkit ui;
        TestWindow window;
        window.Load();
        window.cmdOK.UserClick();
      },
      "cannot click");
}

}  // namespace
