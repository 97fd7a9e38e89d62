#include "gui/widget_snapshot.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>

#include "forms/forms.h"
#include "gui/qt_toolkit.h"
#include "scoped_prefix.h"

namespace {

class PageForm : public forms::Form {
 public:
  PageForm() : Form("frmPage") {
    SetClientSize(4500, 3000);
    wbbPage.Move(0, 0, 4500, 3000);
  }
  forms::WebBrowser wbbPage{*this, "wbbPage"};
};

// A picture taken as soon as the window is up shows the page its browser was sent to, loaded and
// painted, as a person sees it a moment later; a blank browser would be white.
TEST(SaveWidgetPng, WaitsForThePageOfEachBrowserInTheWindow) {
  test_support::ScopedPrefix prefix;
  test_support::WriteNativeFile(prefix.DriveC() / "page.htm",
                                "<html><body style=\"margin:0;background:#1c6e8c\"></body></html>");
  gui::QtToolkit toolkit;
  PageForm form;
  form.Show();
  form.wbbPage.Navigate2("C:\\page.htm");
  QWidget* window = toolkit.WindowOf(form);
  ASSERT_NE(window, nullptr);
  const std::string file = (prefix.Folder() / "page.png").string();
  ASSERT_TRUE(gui::SaveWidgetPng(*window, file));
  const QImage picture(QString::fromStdString(file));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(0x1c, 0x6e, 0x8c));
  form.Unload();
}

}  // namespace
