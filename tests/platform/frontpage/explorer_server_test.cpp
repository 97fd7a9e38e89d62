/*
 * Calls FrontPage's automation server by program name and method name, as an add-in would. Each
 * call creates a new server object, while the state it works on belongs to the running FrontPage
 * held by the fixture. The tests compare the returned values with the files on disk and with the
 * object model. Refusals by the methods come back as False or 0, whereas unknown methods and wrong
 * argument counts raise errors.
 */
#include "frontpage/explorer_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "com/create_object.h"
#include "com/dispatch.h"
#include "frontpage_fixture.h"
#include "win/vb_error.h"

namespace {

namespace fs = std::filesystem;

class ExplorerServer : public FrontPageTest {
 protected:
  // A fresh server object per call, as the add-in makes one.
  com::Variant Call(const std::string& method, std::vector<com::Variant> arguments) {
    const com::ComPtr<com::IUnknown> server = com::CreateObject("FrontPage.Explorer.6.0.2.5516");
    return com::CallByName(server, method, com::vbMethod, arguments);
  }
};

TEST_F(ExplorerServer, AnswersUnderTheFullVersionAndTheGenerationWhileFrontPageRuns) {
  for (const char* progId : {"FrontPage.Explorer.6.0.2.5516", "FrontPage.Explorer.6.0"}) {
    std::vector<com::Variant> none;
    com::CallByName(com::CreateObject(progId), "vtiBringToTop", com::vbMethod, none);
  }
  EXPECT_EQ(m_frontPage->TimesBroughtToTop(), 2) << "both names reach this FrontPage";
  // Destroying the running FrontPage ends the registration, so the same name that worked above can
  // no longer be created.
  m_frontPage.reset();
  try {
    com::CreateObject("FrontPage.Explorer.6.0.2.5516");
    // FAIL records the failure and returns from the test; it throws nothing, so the handler below
    // does not swallow it.
    FAIL() << "still answering";
  } catch (const win::VbError& error) {
    EXPECT_EQ(error.Number(), win::vbErrCantCreateObject);
  }
}

TEST_F(ExplorerServer, FoldersOfTheActiveWebAreFoundAndCreated) {
  EXPECT_FALSE(Call("vtiIsFolderInWeb", {"_themes/ice"}).ToBool());  // no web open
  EXPECT_FALSE(Call("vtiCreateFolder", {"_themes/ice"}).ToBool());
  m_frontPage->OpenWeb(kWeb);
  EXPECT_FALSE(Call("vtiIsFolderInWeb", {"_themes/ice"}).ToBool());
  // _themes does not exist yet, so this call creates both levels of the path.
  EXPECT_TRUE(Call("vtiCreateFolder", {"_themes/ice"}).ToBool());
  // Method names are matched without regard to case.
  EXPECT_TRUE(Call("VTIISFOLDERINWEB", {"_themes/ice"}).ToBool());
  EXPECT_TRUE(fs::is_directory(Native(std::string(kWeb) + "\\_themes\\ice")));
  EXPECT_TRUE(m_frontPage->App()->ActiveWeb()->LocateFolder("_themes/ice"));
  // From the web's root this would lead to C:\My Webs\escape, so it is refused and nothing is
  // created.
  EXPECT_FALSE(Call("vtiCreateFolder", {"../escape"}).ToBool());
  EXPECT_FALSE(fs::exists(Native("C:\\My Webs\\escape")));
}

TEST_F(ExplorerServer, MakeThemeFreshInstallsTheWebsThemeForTheUser) {
  Write(std::string(kWeb) + "\\_themes\\red\\red.inf", "[info]\r\ntitle=Red\r\n");
  // Neither this package nor red.inf appears in the new package's index below; the inf is
  // installed as a file of its own.
  Write(std::string(kWeb) + "\\_themes\\red\\blends.elm", "the source theme's package");
  Write(std::string(kWeb) + "\\_themes\\red\\theme.css", "body { }");
  Write(std::string(kWeb) + "\\_themes\\red\\back.jpg", "JFIF");
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  const std::string address = web->WebAddress();
  EXPECT_EQ(Call("vtiMakeThemeFresh", {address, "missing", true, true}).ToLong(), 0);
  // The theme exists, but the address names a web that is not open.
  EXPECT_EQ(Call("vtiMakeThemeFresh", {"file:///C:/Elsewhere", "red", true, true}).ToLong(), 0);
  EXPECT_EQ(Call("vtiMakeThemeFresh", {address, "red", true, true}).ToLong(), 1);
  EXPECT_EQ(Read(std::string(kUser) + "\\red\\red.inf"), "[info]\r\ntitle=Red\r\n");
  // The index lists two files in name order with their sizes in bytes: "JFIF" is 4 and "body { }"
  // is 8. The contents follow in the same order, each behind a marker.
  EXPECT_EQ(Read(std::string(kUser) + "\\red\\red.elm"),
            "FrontPage Theme Elements 1.0\n2\nback.jpg,4\ntheme.css,8\n<==MS-Theme==>JFIF<==MS-Theme==>body { }");

  // Installed, the theme can now be applied and listed like any other.
  web->ApplyTheme("red", 0);
  EXPECT_EQ(Read(std::string(kWeb) + "\\_themes\\red\\back.jpg"), "JFIF");
  EXPECT_EQ(web->Themes()->Item(0)->Label(), "Red");
}

TEST_F(ExplorerServer, GetDocToFileCopiesDocumentsOfOpenWebsOnly) {
  Write(std::string(kWeb) + "\\images\\a.gif", "GIF89a");
  Write("C:\\outside.gif", "not in the web");
  m_frontPage->OpenWeb(kWeb);
  // The target folder has to exist beforehand; the copy into "C:\\no folder" below returns 0.
  fs::create_directories(Native("C:\\temp"));
  EXPECT_EQ(Call("vtiGetDocToFile", {"file:///C:/My Webs/Sample/images/a.gif", "C:\\temp\\a.gif"}).ToLong(), 1);
  EXPECT_EQ(Read("C:\\temp\\a.gif"), "GIF89a");
  EXPECT_EQ(Call("vtiGetDocToFile", {"file:///C:/My Webs/Sample/images/none.gif", "C:\\temp\\b.gif"}).ToLong(), 0);
  EXPECT_EQ(Call("vtiGetDocToFile", {"file:///C:/outside.gif", "C:\\temp\\c.gif"}).ToLong(), 0);
  // The address starts inside the web, but its two parent steps lead from C:/My Webs/Sample to
  // C:/outside.gif. That file exists, so the 0 comes from resolving the address and not from a
  // missing source.
  EXPECT_EQ(Call("vtiGetDocToFile", {"file:///C:/My Webs/Sample/../../outside.gif", "C:\\temp\\c.gif"}).ToLong(), 0);
  EXPECT_EQ(Call("vtiGetDocToFile", {"file:///C:/My Webs/Sample/images/a.gif", "C:\\no folder\\a.gif"}).ToLong(), 0);
  EXPECT_FALSE(fs::exists(Native("C:\\temp\\c.gif")));
}

TEST_F(ExplorerServer, BringToTopReachesTheHostWindow) {
  int raised = 0;
  m_frontPage->SetBringToTopHandler([&raised] { ++raised; });
  Call("vtiBringToTop", {});
  Call("vtiBringToTop", {});
  // Each Call makes its own server object, so the count of 2 has to be kept by the running
  // FrontPage.
  EXPECT_EQ(m_frontPage->TimesBroughtToTop(), 2);
  EXPECT_EQ(raised, 2);
}

TEST_F(ExplorerServer, UnknownMethodsAndWrongArgumentsAreErrors) {
  // One unknown method, then one argument too many, none where one is needed, and two where four
  // are needed.
  const std::vector<std::pair<std::string, std::vector<com::Variant>>> cases = {
      {"vtiNoSuchMethod", {}}, {"vtiBringToTop", {1}}, {"vtiIsFolderInWeb", {}}, {"vtiMakeThemeFresh", {"a", "b"}}};
  for (const auto& [method, arguments] : cases) {
    try {
      Call(method, arguments);
      // Unlike FAIL, this lets the loop go on to the remaining cases.
      ADD_FAILURE() << method << " answered";
    } catch (const win::VbError& error) {
      EXPECT_TRUE(error.Number() == win::vbErrObjectDoesntSupport || error.Number() == 450) << method;
    }
  }
}

}  // namespace
