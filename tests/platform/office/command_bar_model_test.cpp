/*
 * Drives the command bar model both directly and through the COM-style objects that wrap it, and
 * checks that the two stay in step. A change made through an object reaches the model's observers,
 * and a bar deleted in the model disappears from the object's count. Each test builds its own
 * SmallHost, so no menu state passes from one to the next.
 */
#include "office/command_bar_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_bar_fixture.h"

namespace {

using office_test::SmallHost;

// What a host's menus would do: note each change by the control's caption or tag.
class Journal final : public office::CommandBarObserver {
 public:
  void ControlAdded(const office::Control& control) override { lines.push_back("added " + Name(control)); }
  void ControlChanged(const office::Control& control) override { lines.push_back("changed " + Name(control)); }
  void ControlDeleted(const office::Control& control) override { lines.push_back("deleted " + Name(control)); }
  std::vector<std::string> lines;

 private:
  // The tag wins over the caption, so the line written for a control changes once it gets a tag.
  static std::string Name(const office::Control& control) {
    return control.Tag().empty() ? control.Caption() : control.Tag();
  }
};

TEST(CommandBarModel, TellsItsObserversWhatTheObjectModelChanges) {
  SmallHost host;
  Journal journal;
  host.model->AddObserver(journal);
  const auto format = host.bars->ActiveMenuBar()->FindControl({}, 30006).As<office::CommandBarPopup>();
  // The control is announced before it has a caption or tag, hence the bare "added " in the
  // journal.
  const auto item = format->Controls()->Add({}, {}, {}, {}, true);
  item->Tag("Mine");
  item->Caption("&Mine");
  format->Delete();
  host.model->RemoveObserver(journal);
  // This change comes after the observer was removed and must leave no line.
  host.bars->ActiveMenuBar()->FindControl({}, 30002)->Caption("gone unseen");

  // A popup's controls go before it, the last first.
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"added ", "changed Mine", "changed Mine", "deleted Mine", "deleted &Left",
                                      "deleted &Align", "deleted &Font...", "deleted F&ormat"}));
}

TEST(CommandBarModel, TheActiveMenuBarIsTheFirstMenuBarAndBarsAreFoundByName) {
  SmallHost host;
  EXPECT_EQ(host.model->ActiveMenuBar(), &host.menuBar);
  EXPECT_EQ(host.model->FindBar("PICTURES"), &host.pictures);
  EXPECT_EQ(host.crop.OwningBar(), &host.pictures);
  // The owner is found through nested popups: &Left sits in &Align, which sits in F&ormat, which
  // sits on the menu bar.
  EXPECT_EQ(host.left.OwningBar(), &host.menuBar);
  EXPECT_EQ(host.left.Parent(), &host.align);

  host.model->DeleteBar(host.pictures);
  EXPECT_EQ(host.model->FindBar("Pictures"), nullptr);
  // The reference to a control can still be asked whether it was deleted after its bar has gone.
  EXPECT_TRUE(host.crop.Deleted());
  EXPECT_EQ(host.bars->Count(), 1);
}

TEST(CommandBarModel, AClickOnAButtonNobodyHoldsChangesNothing) {
  SmallHost host;
  EXPECT_FALSE(host.model->Click(host.crop));
}

}  // namespace
