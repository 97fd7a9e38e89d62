// The quick reference card: its text from string resource 101 shown with CR LF, and the
// "QuickReference" setting that its check box writes at the theme editor's first paint.

#include "help/frmQuickReference.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "forms/headless_toolkit.h"
#include "resources/modResources.h"
#include "scoped_prefix.h"
#include "shared/settings.h"

namespace {

TEST(frmQuickReferenceTest, ShowsTheCardTextWithCrLfAndItsEmptyLines) {
  forms::HeadlessToolkit ui;
  frmQuickReference card;
  card.Load();
  const std::string& text = card.txtQuickReference.Text();
  // Searching backwards from position 0 can match only at the start, so this is a starts-with
  // test.
  EXPECT_EQ(text.rfind("Follow the simple steps below", 0), 0u);
  EXPECT_NE(text.find("seconds.\r\n\r\nStep 1: "), std::string::npos);
  // Two line feeds can touch only if the second got no carriage return: an empty line in the right
  // form reads CR LF CR LF.
  EXPECT_EQ(text.find("\n\n"), std::string::npos) << "every line feed became CR LF";
  std::string back;
  for (char c : text) {
    if (c != '\r') back += c;
  }
  // With the carriage returns taken out, the text must equal the resource exactly, so the
  // conversion added them and changed nothing else.
  EXPECT_EQ(back, modResources::LoadResString(101));
  EXPECT_TRUE(card.txtQuickReference.MultiLine());
  EXPECT_TRUE(card.txtQuickReference.Locked());
  EXPECT_EQ(card.txtQuickReference.SelStart(), 0) << "the card opens at its first line";
  EXPECT_EQ(card.Caption(), "Theme Tinctoria Quick Reference Card");
  EXPECT_EQ(card.lblTitle.Caption(), "Theme Tinctoria Quick Reference Card:");
  EXPECT_TRUE(card.lblTitle.FontBold());
}

// One first paint of the theme editor: the setting before it, whether the card appears, what the
// user does and the setting afterwards. The user action may be null only where the card is not
// shown, since it is then never called.
struct FirstPaintCase {
  const char* name;
  const char* storedBefore;  // nullptr: no setting
  bool shown;
  std::function<void(frmQuickReference&)> user;
  const char* storedAfter;  // "" for none
};

void PrintTo(const FirstPaintCase& c, std::ostream* os) { *os << c.name; }

class FirstPaintTest : public testing::TestWithParam<FirstPaintCase> {};

TEST_P(FirstPaintTest, ShowsTheCardWhenWantedAndStoresTheTickedBox) {
  test_support::ScopedPrefix prefix;
  forms::HeadlessToolkit ui;
  const FirstPaintCase& c = GetParam();
  // A null value leaves the setting absent, which is the state of a first run and not the same as
  // storing an empty text.
  if (c.storedBefore) modSharedCode::WriteSetting("Theme Tinctoria", "Window", "QuickReference", c.storedBefore);
  // A script is registered only when the card is expected; the count of modal forms below checks
  // that it appeared, or stayed away.
  if (c.shown) {
    ui.PlayModal<frmQuickReference>([&](frmQuickReference& card) {
      EXPECT_TRUE(card.chkDontShow.Visible());
      EXPECT_EQ(card.chkDontShow.Caption(), "Don't show this message again");
      c.user(card);
    });
  }
  frmQuickReference::ShowAtFirstPaint();
  EXPECT_EQ(ui.ModalForms().size(), c.shown ? 1u : 0u);
  EXPECT_EQ(modSharedCode::ReadSetting("Theme Tinctoria", "Window", "QuickReference", ""), c.storedAfter);
}

// Only a ticked box together with OK writes "0"; closing by the frame drops the tick and leaves
// "1" in place. A missing setting counts as wanting the card, while "yes", which is no number,
// hides it as "0" does and is not overwritten.
INSTANTIATE_TEST_SUITE_P(
    Settings, FirstPaintTest,
    testing::Values(FirstPaintCase{"FirstRunOkKeepsShowing", nullptr, true,
                                   [](frmQuickReference& card) { card.btnOK.UserClick(); }, ""},
                    FirstPaintCase{"FirstRunTickedStoresZero", nullptr, true,
                                   [](frmQuickReference& card) {
                                     card.chkDontShow.UserClick();
                                     card.btnOK.UserClick();
                                   },
                                   "0"},
                    FirstPaintCase{"TickedButClosedByTheFrameStoresNothing", "1", true,
                                   [](frmQuickReference& card) {
                                     card.chkDontShow.UserClick();
                                     card.UserClose();
                                   },
                                   "1"},
                    FirstPaintCase{"ZeroShowsNothing", "0", false, nullptr, "0"},
                    FirstPaintCase{"TextThatIsNoNumberShowsNothing", "yes", false, nullptr, "yes"}),
    [](const testing::TestParamInfo<FirstPaintCase>& param) { return std::string(param.param.name); });

}  // namespace
