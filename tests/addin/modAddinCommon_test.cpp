/*
 * Checks how add-in items get their captions, places and faces on a host's command bars, and how
 * an add-in error is shown. The command bar tests start a RunningHost first, because the helpers
 * here reach the bars through the global g_FPApp. They then call modAddinCommon and look at the
 * result from two sides: the host's own controls, and the log lines, which tell which branch was
 * taken. TakeLog hands over the lines since the last call, so its place between two calls matters.
 */
#include "addin/modAddinCommon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin_fixture.h"
#include "com/object.h"
#include "forms/headless_toolkit.h"
#include "frontpage/frontpage_bars.h"
#include "shared/diagnostic_log.h"
#include "theme_store/modFPOLE.h"
#include "win/clipboard.h"
#include "win/vb_error.h"

namespace {

using addin_test::RunningHost;
using Lines = std::vector<std::string>;

// A picture of 2 x 1 opaque pixels at four bytes each, hence the eight bytes. Green and blue are
// 0, so the red value alone tells one face from another.
forms::StdPicture Face(std::uint8_t red) {
  return std::make_shared<const imaging::Picture>(
      imaging::Picture{imaging::ImageFormat::Bmp, 2, 1, 53, 26, {red, 0, 0, 255, red, 0, 0, 255}});
}

com::ComPtr<office::CommandBar> MenuBar() { return modFPOLE::g_FPApp->CommandBars()->ActiveMenuBar(); }

// One row of the caption test. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. The expected text equals the caption where no letter is free.
struct AcceleratorCase {
  const char* name;
  std::vector<std::string> neighbours;
  std::string caption;
  std::string expected;
};

class MakeAcceleratorCaptionTest : public testing::TestWithParam<AcceleratorCase> {};

TEST_P(MakeAcceleratorCaptionTest, TakesTheFirstLetterNoNeighbourUses) {
  RunningHost host;
  office::Control& menu =
      host.Bars().AddControl(host.Bars().AddBar("Test", office::msoBarTypeNormal), office::msoControlPopup, 9, "Menu");
  for (const std::string& caption : GetParam().neighbours)
    host.Bars().AddControl(menu, office::msoControlButton, 1, caption);
  // The menu is built through the host's own bars but fetched back by its id 9 through the object
  // model, since MakeAcceleratorCaption takes the Controls collection found there.
  const auto controls =
      host.frontPage.App()->CommandBars()->Item("Test")->FindControl({}, 9).As<office::CommandBarPopup>()->Controls();
  EXPECT_EQ(modAddinCommon::MakeAcceleratorCaption(controls, GetParam().caption), GetParam().expected);
}

// Letters compare without regard to case: "&Theme..." takes T and "&HTML" takes H, so "Theme
// Tinctoria..." gets its mark before the e. A doubled ampersand is a literal one: in "R&&&D" the
// first two are text and the third marks D. With e taken as well, "Dd eg" skips both d's, the
// space and the e, and becomes "Dd e&g". A final ampersand marks nothing, so "Odd&" leaves the o
// free.
INSTANTIATE_TEST_SUITE_P(
    Captions, MakeAcceleratorCaptionTest,
    testing::Values(AcceleratorCase{"TAndHUsed",
                                    {"&Theme...", "Dynamic &HTML Effects"},
                                    "Theme Tinctoria...",
                                    "Th&eme Tinctoria..."},
                    AcceleratorCase{"NoNeighbours", {}, "Image Tinctoria...", "&Image Tinctoria..."},
                    AcceleratorCase{"EveryLetterUsed", {"&a", "&B", "Plain"}, "ab ba", "ab ba"},
                    AcceleratorCase{"EscapedAmpersandMarksNothing", {"Fish && Chips"}, "Fish", "&Fish"},
                    AcceleratorCase{"AfterAnEscapedAmpersand", {"R&&&D", "&e"}, "Dd eg", "Dd e&g"},
                    AcceleratorCase{"AmpersandAtTheEnd", {"Odd&"}, "  odd", "  &odd"}),
    [](const testing::TestParamInfo<AcceleratorCase>& row) { return std::string(row.param.name); });

// Asks for an item in the Format menu, found by id, with no reference control, appended at the end
// and without a group line. In the argument list, the flag after a reference says whether that
// reference is an id (true) or a tag (false).
com::ComPtr<office::CommandBarControl> FormatItem(const std::string& tag, const std::string& caption,
                                                  const forms::StdPicture& picture = nullptr,
                                                  std::int32_t type = office::msoControlButton) {
  return modAddinCommon::CreateCommandBarItem(modFPOLE::g_FPApp->CommandBars()->ActiveMenuBar(), tag, caption, "",
                                              picture, fp::kFormatMenuId, true, {}, true, true, false, type);
}

TEST(CreateCommandBarItem, AppendsATemporaryItemToTheFormatMenuAndFindsItAgainByTag) {
  RunningHost host;
  const auto item = FormatItem("ThemeTinctoria", "Theme Tinctoria...");
  ASSERT_TRUE(item);
  EXPECT_EQ(host.TakeLog(), (Lines{"Creating item ThemeTinctoria...", "  Ref control not specified.",
                                   "  Ref item not found", "  item created"}));
  const office::Control& made = *host.FormatMenu()->Controls().back();
  EXPECT_EQ(made.Caption(), "Th&eme Tinctoria...");
  EXPECT_EQ(made.Tag(), "ThemeTinctoria");
  EXPECT_EQ(made.Parameter(), "ThemeTinctoria");
  EXPECT_TRUE(made.Temporary());
  EXPECT_FALSE(made.BeginGroup());

  const std::size_t count = host.FormatMenu()->Controls().size();
  // The tag alone decides whether an item exists. The one found comes back unchanged, so the new
  // caption "Other" is dropped and the menu does not grow.
  const auto again = FormatItem("ThemeTinctoria", "Other");
  EXPECT_EQ(host.TakeLog(), (Lines{"Creating item ThemeTinctoria...", "  Item found"}));
  EXPECT_EQ(again->Index(), item->Index());
  EXPECT_EQ(host.FormatMenu()->Controls().size(), count);
  EXPECT_EQ(made.Caption(), "Th&eme Tinctoria...");
}

TEST(CreateCommandBarItem, OnTheBarItselfWhenNoPopupIsGiven) {
  RunningHost host;
  const auto pictures = host.frontPage.App()->CommandBars()->Item("Pictures");
  // An empty popup reference means the bar itself. The last flag before the type asks for a group
  // line, which BeginGroup shows below; an empty caption gets no accelerator mark.
  const auto item = modAddinCommon::CreateCommandBarItem(pictures, "Tool", "", "Tip", nullptr, {}, true, {}, true, true,
                                                         true, office::msoControlButton);
  ASSERT_TRUE(item);
  EXPECT_EQ(host.TakeLog(), (Lines{"Creating item Tool...", "  Ref popup not specified. Adding to command bar...",
                                   "  Ref control not specified.", "  Ref item not found", "  item created"}));
  const office::Control& made = *host.Bars().FindBar("Pictures")->Controls().back();
  EXPECT_EQ(made.TooltipText(), "Tip");
  EXPECT_EQ(made.Caption(), "");
  EXPECT_TRUE(made.BeginGroup());
}

TEST(CreateCommandBarItem, MissingPopupsAndReferencesAreLoggedAndMakeNothing) {
  RunningHost host;
  const auto bar = MenuBar();
  // An id of 0 counts as a reference that was given, so it must be found; it does not fall back to
  // the bar as {} does.
  EXPECT_FALSE(modAddinCommon::CreateCommandBarItem(bar, "A", "A", "", nullptr, 0, true, {}, true, true, false, 1));
  EXPECT_EQ(host.TakeLog(), (Lines{"Creating item A...", "  Ref popup id 0 not found"}));

  EXPECT_FALSE(
      modAddinCommon::CreateCommandBarItem(bar, "B", "B", "", nullptr, "NoSuchTag", false, {}, true, true, false, 1));
  EXPECT_EQ(host.TakeLog(), (Lines{"Creating item B...", "  Ref popup tag NoSuchTag not found"}));

  const std::size_t count = host.FormatMenu()->Controls().size();
  // The flag after 99999, true is the one for appending. Switched off, it turns a reference that
  // is not found into no item at all, in place of one at the end.
  EXPECT_FALSE(modAddinCommon::CreateCommandBarItem(bar, "C", "C", "", nullptr, fp::kFormatMenuId, true, 99999, true,
                                                    false, false, 1));
  EXPECT_EQ(host.TakeLog(), (Lines{"Creating item C...", "  Ref item not found", "  not appending"}));
  EXPECT_EQ(host.FormatMenu()->Controls().size(), count);

  // A button is no popup: taking it as one fails.
  EXPECT_FALSE(modAddinCommon::CreateCommandBarItem(bar, "D", "D", "", nullptr, 253, true, {}, true, true, false, 1));
  // The type mismatch is caught inside CreateCommandBarItem: the caller gets an empty pointer and
  // a log line, and no exception.
  EXPECT_EQ(host.TakeLog(), (Lines{"Creating item D...", "Error while creating item D Desc: Type mismatch"}));
  EXPECT_FALSE(
      modAddinCommon::CreateCommandBarItem(nullptr, "E", "E", "", nullptr, {}, true, {}, true, true, false, 1));
  EXPECT_EQ(host.TakeLog(), (Lines{"Creating item E..."}));
}

TEST(CreateCommandBarItem, GoesDirectlyAfterTheReferenceControl) {
  RunningHost host;
  // Appending is off, so an item is made only if control 253 is found. Index counts from 1 and the
  // host's Controls from 0: Font is Controls()[0] with index 1, and the new item gets index 2.
  const auto item = modAddinCommon::CreateCommandBarItem(MenuBar(), "After", "After font", "", nullptr,
                                                         fp::kFormatMenuId, true, 253, true, false, false, 1);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->Index(), 2);
  EXPECT_EQ(host.FormatMenu()->Controls()[0]->Caption(), "&Font...");
}

TEST(CreateCommandBarItem, AnotherTypeThanAButtonGetsNoFace) {
  RunningHost host;
  // A picture is passed on purpose. The log must end with "item created", without the image lines
  // that follow for a button.
  const auto item = FormatItem("Sub", "Sub", Face(9), office::msoControlPopup);
  ASSERT_TRUE(item);
  EXPECT_EQ(host.Tagged("Sub")->Style(), office::msoButtonAutomatic);
  EXPECT_FALSE(host.Tagged("Sub")->Face());
  EXPECT_EQ(host.TakeLog().back(), "  item created");
}

struct PictureRoute {
  const char* name;
  fp::Generation generation;
};

class SetButtonPictureTest : public testing::TestWithParam<PictureRoute> {};

// The same checks hold for each generation, whichever way the face travels. The clipboard is
// filled in three formats beforehand, so that losing one of them on the way shows.
TEST_P(SetButtonPictureTest, PutsTheFaceOnAndKeepsTheUsersClipboard) {
  RunningHost host(GetParam().generation);
  win::SetClipboardData(win::vbCFText, "the user's text");
  win::SetClipboardData(win::vbCFRTF, "{\\rtf1 rich}");
  win::SetClipboardData(win::vbCFDIB, "a DIB of the user's");

  const auto item = modAddinCommon::CreateCommandBarItem(host.frontPage.App()->CommandBars()->Item("Pictures"), "Pic",
                                                         "", "Pic", Face(200), {}, true, {}, true, true, false, 1);
  ASSERT_TRUE(item);
  const Lines log = host.TakeLog();
  // The lines before these three tell of the item's creation, which other tests cover.
  EXPECT_EQ(Lines(log.end() - 3, log.end()),
            (Lines{"  Changing item style for image...", "  Setting item image...", "  Item image set"}));
  const office::Control& made = *host.Tagged("Pic");
  EXPECT_EQ(made.Style(), office::msoButtonIconAndCaption);
  ASSERT_TRUE(made.Face());
  // Compares the pixels and not the pointers, as the button may hold a picture object of its own.
  EXPECT_EQ(made.Face()->rgba, Face(200)->rgba);

  EXPECT_EQ(win::GetClipboardData(win::vbCFText), "the user's text");
  EXPECT_EQ(win::GetClipboardData(win::vbCFRTF), "{\\rtf1 rich}");
  EXPECT_EQ(win::GetClipboardData(win::vbCFDIB), "a DIB of the user's");
  // The user's data held no bitmap, so one found here would be the button's face left behind.
  EXPECT_FALSE(win::ClipboardHasFormat(win::vbCFBitmap));
}

INSTANTIATE_TEST_SUITE_P(Versions, SetButtonPictureTest,
                         testing::Values(PictureRoute{"ThroughTheClipboardIn2000", fp::Generation::FrontPage2000},
                                         PictureRoute{"ByItsPictureIn2002", fp::Generation::FrontPage2002},
                                         PictureRoute{"ByItsPictureIn2003", fp::Generation::FrontPage2003}),
                         [](const testing::TestParamInfo<PictureRoute>& row) { return std::string(row.param.name); });

// Calls SetButtonPicture directly, because CreateCommandBarItem would turn the error into a log
// line and hide whether it was raised.
TEST(SetButtonPicture, AFailedPasteStillGivesTheClipboardBack) {
  RunningHost host(fp::Generation::FrontPage2000);
  win::SetClipboardData(win::vbCFText, "kept");
  const auto button =
      host.frontPage.App()->CommandBars()->Item("Pictures")->FindControl({}, 3706).As<office::CommandBarButton>();
  // No picture to put on the clipboard: the paste finds none.
  EXPECT_THROW(modAddinCommon::SetButtonPicture(button, nullptr), win::VbError);
  EXPECT_EQ(win::GetClipboardData(win::vbCFText), "kept");
}

TEST(CreateCommandBarItem, ALogThatCannotBeWrittenDoesNotStopTheItem) {
  RunningHost host;
  modSharedCode::g_LogMode = 1;
  modSharedCode::g_LogPath = "C:\\gone\\";
  const auto item = FormatItem("ThemeTinctoria", "Theme Tinctoria...");
  // The log settings are global, so they go back to their old state before the checks and before
  // another test runs.
  modSharedCode::g_LogMode = 0;
  modSharedCode::g_LogPath.clear();
  EXPECT_TRUE(item);
  EXPECT_TRUE(host.Tagged("ThemeTinctoria"));
}

TEST(ShowAddInError, NamesTheAddInTheNumberAndTheDescription) {
  forms::HeadlessToolkit ui;
  // The answer is queued before the box comes up. Only the number 76 is passed in; the text "Path
  // not found" is derived from it.
  ui.AnswerMsgBox(forms::vbOK);
  modAddinCommon::ShowAddInError(win::VbError(76));
  ASSERT_EQ(ui.MessageBoxes().size(), 1u);
  EXPECT_EQ(ui.MessageBoxes()[0].request.title, "Error!");
  EXPECT_EQ(ui.MessageBoxes()[0].request.prompt,
            "An error occurred in the COM add-in named 'Tinctoria'.\r\nError #:76\r\nPath not found");
}

}  // namespace
