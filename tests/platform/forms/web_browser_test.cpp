/*
 * Checks that browser navigation and refreshes arrive at the toolkit and are counted by the
 * control. A headless toolkit records each call as a line of text.
 */
#include "forms/web_browser.h"

#include <gtest/gtest.h>

#include "test_window.h"

namespace {

struct BrowserToolkit : forms::HeadlessToolkit {
  void Navigate(forms::WebBrowser& browser) override {
    calls.push_back("Navigate " + browser.LocationURL() + " " + std::to_string(browser.NavigationFlags()));
  }
  void RefreshBrowser(forms::WebBrowser&, int level) override { calls.push_back("Refresh " + std::to_string(level)); }
  std::vector<std::string> calls;
};

TEST(WebBrowserTest, NavigationAndRefreshesReachTheToolkitWithFlagsAndLevels) {
  // Created before the window and never passed to it, yet it receives the window's calls.
  BrowserToolkit ui;
  forms_test::TestWindow window;
  window.Show();
  window.wbb.Navigate2("C:\\Temp\\tinctoria\\Theme.htm",
                       forms::navNoHistory | forms::navNoReadFromCache | forms::navNoWriteToCache);
  window.wbb.Refresh();
  window.wbb.Refresh2(forms::REFRESH_COMPLETELY);
  // The three flags are 2, 4 and 8, which combine to 14. A plain Refresh arrives as level 0.
  EXPECT_EQ(ui.calls,
            (std::vector<std::string>{"Navigate C:\\Temp\\tinctoria\\Theme.htm 14", "Refresh 0", "Refresh 3"}));
  EXPECT_EQ(window.wbb.NavigationCount(), 1);
  EXPECT_EQ(window.wbb.RefreshCount(), 2);
  EXPECT_EQ(window.wbb.LastRefreshLevel(), forms::REFRESH_COMPLETELY);
}

}  // namespace
