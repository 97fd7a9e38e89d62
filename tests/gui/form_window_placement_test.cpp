// A window that keeps its placement, as the editor windows do: the outer rectangle it closed
// at is applied at its next load, before the window is on the screen and its frame known, in a
// new process each time. It must open where and as large as it closed.

#include <gtest/gtest.h>

#include <QWidget>
#include <optional>
#include <ostream>
#include <string>

#include "forms/forms.h"
#include "forms/headless_toolkit.h"
#include "qt_test_support.h"

namespace {

struct Placement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Placement&) const = default;
};

void PrintTo(const Placement& placement, std::ostream* out) {
  *out << placement.left << "," << placement.top << " " << placement.width << "x" << placement.height;
}

class PlacedWindow : public forms::Form {
 public:
  PlacedWindow(int borderStyle, std::optional<Placement>& store) : Form("frmPlaced"), m_store(store) {
    SetCaption("Placed");
    SetBorderStyle(borderStyle);
    SetClientSize(6000, 4000);
  }

 protected:
  void Form_Load() override {
    if (!m_store) return;
    SetLeft(m_store->left);
    SetTop(m_store->top);
    SetWidth(m_store->width);
    SetHeight(m_store->height);
  }
  void Form_Unload(bool&) override { m_store = Placement{Left(), Top(), Width(), Height()}; }

 private:
  std::optional<Placement>& m_store;
};

// One run of the program: the window shown through Qt, then closed by its close box.
Placement RunOnScreen(int borderStyle, std::optional<Placement>& store) {
  gui::QtToolkit toolkit;
  PlacedWindow window(borderStyle, store);
  window.Show();
  QWidget* shown = toolkit.WindowOf(window);
  EXPECT_NE(shown, nullptr);
  if (shown) {
    EXPECT_TRUE(qt_test::WaitUntil([&] { return shown->isVisible(); }));
  }
  window.UserClose();
  EXPECT_FALSE(window.IsLoaded());
  return *store;
}

class FormWindowPlacement : public ::testing::TestWithParam<int> {};

TEST_P(FormWindowPlacement, AWindowReopensAtThePlaceAndSizeItClosedAt) {
  const int borderStyle = GetParam();
  std::optional<Placement> store;
  const Placement first = RunOnScreen(borderStyle, store);
  EXPECT_EQ(RunOnScreen(borderStyle, store), first);

  // Placed by the user, then opened and closed twice more.
  store = Placement{1500, 1200, first.width + 1500, first.height + 900};
  const Placement placed = *store;
  EXPECT_EQ(RunOnScreen(borderStyle, store), placed);
  EXPECT_EQ(RunOnScreen(borderStyle, store), placed);
}

TEST_P(FormWindowPlacement, TheWindowIsMeasuredAsTheHeadlessToolkitMeasuresIt) {
  const int borderStyle = GetParam();
  std::optional<Placement> onScreen = Placement{1500, 1200, 9000, 6000};
  std::optional<Placement> headless = onScreen;
  RunOnScreen(borderStyle, onScreen);
  {
    forms::HeadlessToolkit toolkit;
    PlacedWindow window(borderStyle, headless);
    window.Show();
    window.UserClose();
  }
  EXPECT_EQ(onScreen, headless);

  // The client area the window shows is the stored outer size less the frame.
  gui::QtToolkit toolkit;
  PlacedWindow window(borderStyle, onScreen);
  window.Show();
  const forms::FrameInsets frame = toolkit.FrameOf(window);
  QWidget* shown = toolkit.WindowOf(window);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->size(), QSize((9000 - frame.left - frame.right) / 15, (6000 - frame.top - frame.bottom) / 15));
  EXPECT_EQ(shown->pos(), QPoint(100, 80));
  window.Unload();
}

INSTANTIATE_TEST_SUITE_P(BorderStyles, FormWindowPlacement, ::testing::Values(forms::vbSizable, forms::vbFixedDialog),
                         [](const ::testing::TestParamInfo<int>& style) {
                           return style.param == forms::vbSizable ? std::string("Sizable") : std::string("FixedDialog");
                         });

}  // namespace
