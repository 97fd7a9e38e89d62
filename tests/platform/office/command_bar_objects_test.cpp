/*
 * Exercises the objects through which code reaches bars, controls and button events, with
 * SmallHost as the menu underneath. Controls are looked up with FindControl, changed through the
 * returned pointer, and the effect is read back either from the objects or from the model's own
 * controls. Errors are compared by their Visual Basic number. Clicks start at the model and travel
 * to the ButtonWithEvents holders, which share one cancel flag per click.
 */
#include "office/command_bar_objects.h"

#include <gtest/gtest.h>

#include <vector>

#include "com/dispatch.h"
#include "command_bar_fixture.h"
#include "office/button_events.h"
#include "office/clipboard_pictures.h"
#include "scoped_prefix.h"
#include "vb_error_of.h"
#include "win/clipboard.h"

namespace {

using com::Variant;
using office_test::SmallHost;

com::ComPtr<office::CommandBar> MenuBar(SmallHost& host) { return host.bars->ActiveMenuBar(); }

// Only the red value differs between the pictures used below, so it tells which one a button took.
std::shared_ptr<const imaging::Picture> OnePixel(std::uint8_t red) {
  return std::make_shared<const imaging::Picture>(
      imaging::Picture{imaging::ImageFormat::Unknown, 1, 1, 26, 26, {red, 2, 3, 255}});
}

TEST(CommandBarObjects, BarsAreFoundByNameWithoutRegardToCaseOrByPosition) {
  SmallHost host;
  EXPECT_EQ(host.bars->Count(), 2);
  EXPECT_EQ(host.bars->ActiveMenuBar()->Name(), "Menu Bar");
  EXPECT_EQ(host.bars->Item("pictures")->Name(), "Pictures");
  // Positions count from 1, so 2 is the toolbar and 3 is already out of range.
  EXPECT_EQ(host.bars->Item(2)->Type(), office::msoBarTypeNormal);
  EXPECT_EQ(test_support::VbErrorOf([&] { host.bars->Item("Drawing"); }).number, win::vbErrInvalidProcedureCall);
  EXPECT_EQ(test_support::VbErrorOf([&] { host.bars->Item(3); }).number, win::vbErrInvalidProcedureCall);
}

// An argument given as {} is left out of the match. Control 401 lies two popups down, so only a
// recursive search reaches it; asking for a popup with that id finds nothing, as it is a button.
TEST(CommandBarObjects, FindControlLooksIntoPopupsOnlyWhenRecursive) {
  SmallHost host;
  const auto bar = MenuBar(host);
  EXPECT_EQ(bar->FindControl({}, 30006)->Caption(), "F&ormat");
  EXPECT_FALSE(bar->FindControl({}, 401));
  EXPECT_EQ(bar->FindControl({}, 401, {}, {}, true)->Caption(), "&Left");
  EXPECT_FALSE(bar->FindControl(office::msoControlPopup, 401, {}, {}, true));

  bar->FindControl({}, 401, {}, {}, true)->Tag("Mine");
  EXPECT_EQ(bar->FindControl({}, {}, "Mine", {}, true)->Id(), 401);
  // Tags are compared with regard to case, unlike the names of bars.
  EXPECT_FALSE(bar->FindControl({}, {}, "mine", {}, true));
}

// TryAs gives an empty pointer for an interface the control lacks, while As raises a type
// mismatch.
TEST(CommandBarObjects, ControlsAreButtonsOrPopupsByTheirType) {
  SmallHost host;
  const auto format = MenuBar(host)->FindControl({}, 30006);
  EXPECT_TRUE(format.TryAs<office::CommandBarPopup>());
  EXPECT_FALSE(format.TryAs<office::CommandBarButton>());
  const auto font = MenuBar(host)->FindControl({}, 253, {}, {}, true);
  EXPECT_TRUE(font.TryAs<office::CommandBarButton>());
  EXPECT_TRUE(font.TryAs<com::IDispatch>());
  EXPECT_EQ(test_support::VbErrorOf([&] { font.As<office::CommandBarPopup>(); }).number, win::vbErrTypeMismatch);
}

TEST(CommandBarObjects, AddPlacesBeforeTheGivenPositionOrAtTheEnd) {
  SmallHost host;
  const auto controls = MenuBar(host)->FindControl({}, 30006).As<office::CommandBarPopup>()->Controls();
  const auto last = controls->Add(office::msoControlButton, {}, "P", {}, true);
  // The menu starts with two controls. P was appended as the third, and inserting before position
  // 1 moves it to 4.
  const auto first = controls->Add({}, {}, {}, 1);
  EXPECT_EQ(first->Index(), 1);
  EXPECT_EQ(last->Index(), 4);
  EXPECT_EQ(last->Parameter(), "P");
  // A control added without an id gets 1.
  EXPECT_EQ(last->Id(), 1);
  EXPECT_EQ(controls->Item(2)->Caption(), "&Font...");
  // With four controls present, position 5 is one past the end and still accepted; it means
  // append.
  const auto popup = controls->Add(office::msoControlPopup, {}, {}, 5);
  EXPECT_EQ(popup->Index(), 5);
  EXPECT_EQ(popup.As<office::CommandBarPopup>()->Controls()->Count(), 0);
  EXPECT_EQ(host.format.Controls().back()->Temporary(), false);
  // The model's list counts from 0, so [3] is P at index 4, the one added with the temporary flag
  // set.
  EXPECT_TRUE(host.format.Controls()[3]->Temporary());

  // Five controls allow positions 1 to 6, so 7 and 0 are refused. Type 2 is refused as well, and
  // the count afterwards shows that a failed Add leaves nothing behind.
  EXPECT_EQ(test_support::VbErrorOf([&] { controls->Add({}, {}, {}, 7); }).number, win::vbErrInvalidProcedureCall);
  EXPECT_EQ(test_support::VbErrorOf([&] { controls->Add({}, {}, {}, 0); }).number, win::vbErrInvalidProcedureCall);
  EXPECT_EQ(test_support::VbErrorOf([&] { controls->Add(2); }).number, win::vbErrInvalidProcedureCall);
  EXPECT_EQ(controls->Count(), 5);
}

TEST(CommandBarObjects, ADeletedControlLeavesItsBarAndCannotBeUsed) {
  SmallHost host;
  const auto format = MenuBar(host)->FindControl({}, 30006);
  // Fetched before the deletion to show that a pointer to a nested control goes dead along with
  // the popup above it.
  const auto align = MenuBar(host)->FindControl({}, 400, {}, {}, true);
  format->Delete();
  // Only the File menu is left.
  EXPECT_EQ(host.menuBar.Controls().size(), 1u);
  EXPECT_FALSE(MenuBar(host)->FindControl({}, 401, {}, {}, true));
  EXPECT_TRUE(host.left.Deleted());
  EXPECT_EQ(test_support::VbErrorOf([&] { align->Caption("x"); }).number, win::vbErrAutomation);
  EXPECT_EQ(test_support::VbErrorOf([&] { format->Delete(); }).number, win::vbErrAutomation);
}

TEST(CommandBarObjects, ClickReachesEveryHolderOfTheButtonButNoReleasedOne) {
  SmallHost host;
  // The handlers write to this list by reference, so it is declared before the holders and
  // outlives them.
  std::vector<std::string> heard;
  auto record = [&](const char* who) {
    // `who` is copied because it is a parameter of the outer lambda and is gone when the handler
    // runs; `heard` can be shared by reference.
    return [&heard, who](const com::ComPtr<office::CommandBarButton>& Ctrl, bool& CancelDefault) {
      heard.push_back(std::string(who) + ":" + Ctrl->Caption() + (CancelDefault ? ":cancelled" : ""));
      CancelDefault = true;
    };
  };
  office::ButtonWithEvents first(record("first"));
  office::ButtonWithEvents second(record("second"));
  office::ButtonWithEvents released(record("released"));
  // Each call looks the button up anew, yet every holder must hear the clicks of the one control
  // behind these pointers.
  const auto find = [&] { return MenuBar(host)->FindControl({}, 253, {}, {}, true).As<office::CommandBarButton>(); };
  first.Set(find());
  second.Set(find());
  released.Set(find());
  released.Reset();

  EXPECT_TRUE(host.model->Click(host.font));
  // Holders are called in the order they were set. The first finds the flag false and sets it, so
  // the second sees it already true.
  EXPECT_EQ(heard, (std::vector<std::string>{"first:&Font...", "second:&Font...:cancelled"}));

  heard.clear();
  second.Set(nullptr);
  EXPECT_TRUE(host.model->Click(host.font));
  EXPECT_EQ(heard, (std::vector<std::string>{"first:&Font..."}));

  heard.clear();
  first->Delete();
  // The first holder still points at the button, but a deleted control passes on no click and
  // Click reports that nobody heard it.
  EXPECT_FALSE(host.model->Click(host.font));
  EXPECT_TRUE(heard.empty());
}

TEST(CommandBarObjects, AHolderReleasedDuringAClickHearsNothingMore) {
  SmallHost host;
  int laterClicks = 0;
  // Declared first so that the other handler can capture it, but set last so that it is due
  // second. The first handler then releases it in the middle of the click, and the walk over the
  // holders must notice that.
  office::ButtonWithEvents later([&](const com::ComPtr<office::CommandBarButton>&, bool&) { ++laterClicks; });
  office::ButtonWithEvents first([&](const com::ComPtr<office::CommandBarButton>&, bool&) { later.Reset(); });
  const auto button = MenuBar(host)->FindControl({}, 253, {}, {}, true).As<office::CommandBarButton>();
  first.Set(button);
  later.Set(button);
  host.model->Click(host.font);
  EXPECT_EQ(laterClicks, 0);
}

TEST(CommandBarObjects, AButtonTakesItsFaceLateBoundOrPastedFromTheClipboard) {
  // The clipboard is kept in the prefix, so a fresh one starts empty and the first PasteFace has
  // nothing to paste and fails.
  test_support::ScopedPrefix prefix;
  SmallHost host;
  const auto button = MenuBar(host)->FindControl({}, 253, {}, {}, true).As<office::CommandBarButton>();
  Variant picture(com::ComPtr<com::IUnknown>(office::MakePictureObject(OnePixel(200))));
  // Assigns by name at run time, as late-bound code would; the picture travels as a plain IUnknown
  // in a Variant.
  com::CallByName(button, "Picture", com::vbLet, std::span(&picture, 1));
  ASSERT_TRUE(host.font.Face());
  EXPECT_EQ(host.font.Face()->rgba[0], 200);
  EXPECT_EQ(button->Picture()->Pixels()->rgba[0], 200);

  EXPECT_EQ(test_support::VbErrorOf([&] { button->PasteFace(); }).number, win::vbErrAutomation);
  office::SetClipboardPicture(*OnePixel(50), win::vbCFDIB);
  button->PasteFace();
  EXPECT_EQ(host.font.Face()->rgba, (std::vector<std::uint8_t>{50, 2, 3, 255}));
  // Set without naming a format this time; the newer picture must win over the one set before.
  office::SetClipboardPicture(*OnePixel(70));
  button->PasteFace();
  EXPECT_EQ(host.font.Face()->rgba[0], 70);
}

}  // namespace
