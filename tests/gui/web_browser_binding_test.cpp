/*
 * Checks how an address given to a form's browser control reaches Qt, first as a bare translation
 * to a URL, then through a live QWebEngineView behind a shown form. The live test navigates to a
 * page by its Windows path, rewrites the file and refreshes. Loads finish asynchronously, so each
 * step waits for the count of finished loads before the next begins.
 */
#include "gui/web_browser_binding.h"

#include <gtest/gtest.h>

#include <QWebEngineHistory>
#include <QWebEngineView>

#include "forms/forms.h"
#include "qt_test_support.h"
#include "scoped_prefix.h"

namespace {

TEST(BrowserUrl, AWindowsPathIsAFileOfThePrefixAndAnAddressStaysAsItIs) {
  test_support::ScopedPrefix prefix;
  test_support::WriteNativeFile(prefix.DriveC() / "Temp" / "Tinctoria" / "Theme.htm", "<html></html>");
  // The path's letter case differs from the folder's on disk; the URL must carry the disk's
  // spelling, because native file names can be case-sensitive.
  EXPECT_EQ(
      gui::BrowserUrl("C:\\TEMP\\tinctoria\\Theme.htm"),
      QUrl::fromLocalFile(QString::fromStdString((prefix.DriveC() / "Temp" / "Tinctoria" / "Theme.htm").string())));
  EXPECT_EQ(gui::BrowserUrl("Z:\\tmp\\page.htm"), QUrl::fromLocalFile("/tmp/page.htm"));
  EXPECT_EQ(gui::BrowserUrl("about:blank"), QUrl("about:blank"));
  EXPECT_EQ(gui::BrowserUrl("https://www.example.com/a?b=c"), QUrl("https://www.example.com/a?b=c"));
}

class PreviewForm : public forms::Form {
 public:
  PreviewForm() : Form("frmPreview") {
    SetClientSize(6000, 4500);
    wbbImagePreview.Move(0, 0, 6000, 4500);
  }
  forms::WebBrowser wbbImagePreview{*this, "wbbImagePreview"};
};

// WebEngine is slow to start: one test walks the preview's whole life.
TEST(WebBrowserBinding, NavigatesToTheWindowsPathWithoutHistoryAndACompleteRefreshRereadsThePage) {
  test_support::ScopedPrefix prefix;
  const auto page = prefix.DriveC() / "Temp" / "Tinctoria" / "Theme.htm";
  test_support::WriteNativeFile(page, "<html><head><title>First</title></head><body>one</body></html>");
  gui::QtToolkit toolkit;
  PreviewForm form;
  form.Show();
  auto* view = qobject_cast<QWebEngineView*>(toolkit.WidgetOf(form.wbbImagePreview));
  ASSERT_NE(view, nullptr);

  int loads = 0;
  QObject::connect(view, &QWebEngineView::loadFinished, [&loads] { ++loads; });
  // This first page gives the view something to go back to; without it canGoBack would be false
  // whatever navNoHistory did.
  form.wbbImagePreview.Navigate2("about:blank");
  ASSERT_TRUE(qt_test::WaitUntil([&] { return loads == 1; }));
  form.wbbImagePreview.Navigate2("C:\\Temp\\Tinctoria\\Theme.htm",
                                 forms::navNoHistory | forms::navNoReadFromCache | forms::navNoWriteToCache);
  ASSERT_TRUE(qt_test::WaitUntil([&] { return loads == 2 && view->title() == "First"; }));
  EXPECT_EQ(view->url(), QUrl::fromLocalFile(QString::fromStdString(page.string())));
  EXPECT_TRUE(qt_test::WaitUntil([&] { return !view->history()->canGoBack(); }));

  // The path stays the same and only the content changes, so the new title can appear only if the
  // refresh reads the disk again.
  test_support::WriteNativeFile(page, "<html><head><title>Second</title></head><body>two</body></html>");
  form.wbbImagePreview.Refresh2(forms::REFRESH_COMPLETELY);
  EXPECT_TRUE(qt_test::WaitUntil([&] { return loads == 3 && view->title() == "Second"; }));
}

}  // namespace
