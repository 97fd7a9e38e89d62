/*
 * Sends modFPOLE's Explorer calls to a running FrontPage. The fixture opens a web with one picture
 * and sets the global ProgID from the running version, which the calls use to find the server; its
 * destructor empties the ProgID for later tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontpage/running_frontpage.h"
#include "scoped_prefix.h"
#include "theme_store/modFPOLE.h"

namespace {

class ExplorerCalls : public testing::Test {
 protected:
  ExplorerCalls() {
    test_support::WriteNativeFile(m_prefix.DriveC() / "Web" / "images" / "a.gif", "GIF89a");
    m_frontPage.OpenWeb("C:\\Web");
    modFPOLE::SetExplorerProgId(m_frontPage.App()->Version());
  }
  ~ExplorerCalls() override { modFPOLE::g_ExplorerProgId.clear(); }

  test_support::ScopedPrefix m_prefix;
  fp::RunningFrontPage m_frontPage{fp::Generation::FrontPage2003, fp::Installation{}};
};

TEST_F(ExplorerCalls, BringToTopReachesTheRunningFrontPage) {
  modFPOLE::vtiBringToTop();
  modFPOLE::vtiBringToTop();
  EXPECT_EQ(m_frontPage.TimesBroughtToTop(), 2);
}

TEST_F(ExplorerCalls, GetDocToFileCopiesADocumentOfTheOpenWeb) {
  EXPECT_NE(modFPOLE::vtiGetDocToFile("file:///C:/Web/images/a.gif", "C:\\copy.gif"), 0);
  EXPECT_EQ(test_support::ReadNativeFile(m_prefix.DriveC() / "copy.gif"), "GIF89a");
  // A file outside the open web gives 0, the same answer as a failed call.
  EXPECT_EQ(modFPOLE::vtiGetDocToFile("file:///C:/Elsewhere/a.gif", "C:\\other.gif"), 0);
}

TEST_F(ExplorerCalls, WithoutTheServerEveryCallQuietlyGivesNothing) {
  // No server is registered under this version, so the calls must end without an error and without
  // reaching the FrontPage that is running.
  modFPOLE::g_ExplorerProgId = "FrontPage.Explorer.9.9";
  modFPOLE::vtiBringToTop();
  EXPECT_EQ(m_frontPage.TimesBroughtToTop(), 0);
  EXPECT_EQ(modFPOLE::vtiGetDocToFile("file:///C:/Web/images/a.gif", "C:\\copy.gif"), 0);
}

}  // namespace
