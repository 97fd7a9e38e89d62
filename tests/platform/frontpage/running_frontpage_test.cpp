/*
 * Exercises the object model of a running FrontPage against real folders in the test prefix.
 * Opening a web gives access to its folders, files, themes and page windows, and changes made
 * through these objects are checked in the files they leave behind. Themes travel from an
 * installed package to the web's _themes folder and, for open pages, into the theme cache. Several
 * tests place symbolic links to see that listing, theming and caching stay inside the web. Objects
 * for closed windows remain callable but raise errors.
 */
#include "frontpage/running_frontpage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frontpage/theme_properties.h"
#include "frontpage/web_state.h"
#include "frontpage_fixture.h"
#include "vb_error_of.h"
#include "win/files.h"
#include "win/vb_error.h"

namespace {

namespace fs = std::filesystem;
using FrontPageObjectModel = FrontPageTest;

// Keeps just the number; a test that needs the message calls VbErrorOf itself.
int ErrorOf(const std::function<void()>& call) { return test_support::VbErrorOf(call).number; }

// The third name contains a folder, so unpacking has to create images below the theme's folder.
const std::map<std::string, std::string> kBlends = {
    {"theme.css", "body { background-image: url(back.jpg) }"}, {"back.jpg", "JFIF"}, {"images/b.gif", "GIF89a"}};

TEST_F(FrontPageObjectModel, ApplicationReportsItsGenerationAndLanguages) {
  for (const auto& [generation, version] :
       {std::pair{fp::Generation::FrontPage2000, "4.0.2.2717"}, std::pair{fp::Generation::FrontPage2002, "5.0.2.2623"},
        std::pair{fp::Generation::FrontPage2003, "6.0.2.5516"}}) {
    // This instance lives beside the one from the fixture, with the same installation.
    fp::RunningFrontPage frontPage(generation, m_installation);
    EXPECT_EQ(frontPage.App()->Version(), version);
    for (const fp::MsoAppLanguageID id :
         {fp::msoLanguageIDInstall, fp::msoLanguageIDUI, fp::msoLanguageIDExeMode, fp::msoLanguageIDUIPrevious})
      EXPECT_EQ(frontPage.App()->LanguageSettings()->LanguageID(id), 1033);
  }
  EXPECT_EQ(fp::ParseGeneration("2002"), fp::Generation::FrontPage2002);
  // Text that names no supported generation gives no value instead of an error.
  EXPECT_EQ(fp::ParseGeneration("97"), std::nullopt);
}

TEST_F(FrontPageObjectModel, WithoutAWebThereIsNoActiveWebWindowOrDocument) {
  EXPECT_FALSE(m_frontPage->App()->ActiveWeb());
  EXPECT_FALSE(m_frontPage->App()->ActiveWebWindow());
  EXPECT_FALSE(m_frontPage->App()->ActiveDocument());
  EXPECT_EQ(ErrorOf([&] { m_frontPage->OpenWeb("C:\\No Such Web"); }), win::vbErrPathNotFound);
}

TEST_F(FrontPageObjectModel, WebIsItsFolderWithNameAddressAndListedFolders) {
  Write(std::string(kWeb) + "\\index.htm", Page(""));
  Write(std::string(kWeb) + "\\images\\a.gif", "GIF89a");
  Write(std::string(kWeb) + "\\images\\B.JPG", "JFIF");
  Write(std::string(kWeb) + "\\_private\\p.htm", "");
  // Each line holds a name, a colon, a type code, a bar and the value. The 0 here keeps hidden
  // folders out of the listings.
  Write(std::string(kWeb) + "\\_vti_pvt\\service.cnf", "vti_showhiddenpages:IR|0\r\n");
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  EXPECT_EQ(web->WebName(), "Sample");
  EXPECT_EQ(web->WebAddress(), "file:///C:/My Webs/Sample");

  const com::ComPtr<fp::WebFolder> root = web->RootFolder();
  EXPECT_TRUE(root->IsRoot());
  EXPECT_EQ(root->Name(), "Sample");
  // Just images is counted: _private is hidden by the setting above, and _vti_pvt is FrontPage's
  // own.
  ASSERT_EQ(root->Folders()->Count(), 1);
  const com::ComPtr<fp::WebFolder> images = root->Folders()->Item(0L);
  EXPECT_EQ(images->Name(), "images");
  EXPECT_EQ(images->Url(), "file:///C:/My Webs/Sample/images");
  ASSERT_EQ(images->Files()->Count(), 2);
  // By name without regard to case, as an NTFS folder lists them.
  EXPECT_EQ(images->Files()->Item(0)->Name(), "a.gif");
  EXPECT_EQ(images->Files()->Item(1)->Extension(), "JPG");
  // A folder that is not listed cannot be reached by name through the collection either, although
  // it exists.
  EXPECT_EQ(ErrorOf([&] { root->Folders()->Item("_private"); }), win::vbErrSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { images->Files()->Item(2); }), win::vbErrSubscriptOutOfRange);

  // Hidden folders are found by address whether or not they are listed.
  EXPECT_EQ(web->LocateFolder("_private")->Name(), "_private");
  // The address matches without regard to case. The web's part comes back in its own spelling,
  // while the folder keeps the spelling that was asked for.
  EXPECT_EQ(web->LocateFolder("file:///c:/my webs/sample/IMAGES")->Url(), "file:///C:/My Webs/Sample/IMAGES");
  EXPECT_FALSE(web->LocateFolder("missing"));
  // An address that leads above the web gives a null pointer, just like a missing folder.
  EXPECT_FALSE(web->LocateFolder("../"));
  EXPECT_FALSE(web->Properties()->Item("vti_showhiddenpages").ToBool());

  Write(std::string(kWeb) + "\\_vti_pvt\\service.cnf", "vti_showhiddenpages:IR|1\r\n");
  // The property was read earlier, so the new file contents count only after this refresh. The
  // root object obtained before it then lists _private as well.
  web->Refresh(true);
  EXPECT_TRUE(web->Properties()->Item("vti_showhiddenpages").ToBool());
  EXPECT_EQ(root->Folders()->Item("_PRIVATE")->Name(), "_private");
  EXPECT_EQ(root->Folders()->Count(), 2);  // never its own _vti_ folders
  EXPECT_EQ(ErrorOf([&] { web->Properties()->Item("vti_nosuchkey"); }), win::vbErrInvalidProcedureCall);
}

TEST_F(FrontPageObjectModel, FolderLinksThatLoopOrLeadOutOfTheWebAreNotListed) {
  Write(std::string(kWeb) + "\\images\\a.gif", "GIF89a");
  Write("C:\\elsewhere\\b.gif", "GIF89a");
  // Three links: loop leads from images back to the web's root, outside leaves the web, and
  // pictures points to another folder of the same web.
  std::filesystem::create_symlink(Native(kWeb), Native(std::string(kWeb) + "\\images\\loop"));
  std::filesystem::create_symlink(Native("C:\\elsewhere"), Native(std::string(kWeb) + "\\outside"));
  std::filesystem::create_symlink(Native(std::string(kWeb) + "\\images"), Native(std::string(kWeb) + "\\pictures"));
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  const com::ComPtr<fp::WebFolders> folders = web->RootFolder()->Folders();
  ASSERT_EQ(folders->Count(), 2);
  EXPECT_EQ(folders->Item(0L)->Name(), "images");
  EXPECT_EQ(folders->Item(1L)->Name(), "pictures") << "a link to another folder of the web is one";
  // The loop is left out here; following it would lead from images to the root and back without
  // end.
  EXPECT_EQ(folders->Item(0L)->Folders()->Count(), 0);
  EXPECT_EQ(folders->Item(1L)->Files()->Count(), 1);
}

TEST_F(FrontPageObjectModel, FoldersAndFilesAreAddedAndDeletedOnDisk) {
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  const com::ComPtr<fp::WebFolder> added = web->RootFolder()->Folders()->Add("New_Folder");
  EXPECT_TRUE(fs::is_directory(Native(std::string(kWeb) + "\\New_Folder")));
  // The name differs from the existing folder only in case, which counts as the same name.
  EXPECT_EQ(ErrorOf([&] { web->RootFolder()->Folders()->Add("new_folder"); }), win::vbErrFileAlreadyExists);
  // An empty name, the parent folder, and names with a separator or a colon are refused before
  // they can reach the disk.
  for (const char* bad : {"", "..", "a/b", "a\\b", "x:y"})
    EXPECT_EQ(ErrorOf([&] { web->RootFolder()->Folders()->Add(bad); }), win::vbErrBadFileName) << bad;

  Write("C:\\local\\pic.gif", "first");
  EXPECT_EQ(added->Files()->Add("C:\\local\\pic.gif", false)->Url(), "file:///C:/My Webs/Sample/New_Folder/pic.gif");
  Write("C:\\local\\pic.gif", "second");
  EXPECT_EQ(ErrorOf([&] { added->Files()->Add("C:\\local\\pic.gif", false); }), win::vbErrFileAlreadyExists);
  // The refused copy must leave the old contents in place; only the call with true replaces them.
  EXPECT_EQ(Read(std::string(kWeb) + "\\New_Folder\\pic.gif"), "first");
  added->Files()->Add("C:\\local\\pic.gif", true);
  EXPECT_EQ(Read(std::string(kWeb) + "\\New_Folder\\pic.gif"), "second");

  added->Delete();
  EXPECT_FALSE(fs::exists(Native(std::string(kWeb) + "\\New_Folder")));
  // The web's root cannot be deleted through its folder object, and the folder is still there
  // afterwards.
  EXPECT_EQ(ErrorOf([&] { web->RootFolder()->Delete(); }), win::vbErrInvalidProcedureCall);
  EXPECT_TRUE(fs::is_directory(Native(kWeb)));
}

TEST_F(FrontPageObjectModel, ThemesListInstalledAndWebThemesWithTheirLabels) {
  Install(kShared, "blends", "Blends", kBlends);
  Install(kUser, "mine", "My Own Theme", kBlends);
  const com::ComPtr<fp::Themes> themes = m_frontPage->OpenWeb(kWeb)->Themes();
  ASSERT_EQ(themes->Count(), 2);
  EXPECT_EQ(themes->Item(0)->Name(), "blends");
  EXPECT_EQ(themes->Item(0)->Label(), "Blends");
  // The label comes from the title in the theme's inf file, while Name is the folder's name.
  EXPECT_EQ(themes->Item(1)->Label(), "My Own Theme");
  EXPECT_EQ(ErrorOf([&] { themes->Item(-1); }), win::vbErrSubscriptOutOfRange);
}

TEST_F(FrontPageObjectModel, ThemesOfTheOpenPagesLeadTheListTheFrontmostPagesFirst) {
  for (const char* name : {"alpha", "blends", "ice", "zinc"}) Install(kShared, name, name, kBlends);
  Write(std::string(kWeb) + "\\index.htm", Page("zinc 0111, default"));
  Write(std::string(kWeb) + "\\ice.htm", Page("ICE 0001"));
  Write(std::string(kWeb) + "\\plain.htm", Page(""));
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  // Fetches the Themes collection again on each call, so each check sees the order for the pages
  // open at that moment.
  const auto names = [&] {
    std::vector<std::string> listed;
    const com::ComPtr<fp::Themes> themes = web->Themes();
    for (long i = 0; i < themes->Count(); ++i) listed.push_back(themes->Item(i)->Name());
    return listed;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"alpha", "blends", "ice", "zinc"}));
  const com::ComPtr<fp::PageWindows> pages = web->ActiveWebWindow()->PageWindows();
  const com::ComPtr<fp::PageWindow> index = pages->Add("index.htm");
  pages->Add("ice.htm");
  pages->Add("plain.htm");
  // The plain page is in front but has no theme, so ice.htm, opened after index.htm, leads. Its
  // "ICE" matches the installed "ice", and a theme moved to the front is not listed a second time.
  EXPECT_EQ(names(), (std::vector<std::string>{"ice", "zinc", "alpha", "blends"}));
  index->Activate();
  // Bringing index.htm to the front puts zinc first; the themes of no open page stay in name order
  // behind.
  EXPECT_EQ(names(), (std::vector<std::string>{"zinc", "ice", "alpha", "blends"}));
}

TEST_F(FrontPageObjectModel, ApplyingAThemeToTheWebFillsItsHiddenThemesFolderAndThePagesThatFollowIt) {
  Install(kShared, "blends", "Blends", kBlends);
  // Single bytes that are not valid UTF-8, to show that rewriting a page does not convert its
  // text.
  Write(std::string(kWeb) + "\\plain.htm", Page("", "\xe9t\xe9"));
  Write(std::string(kWeb) + "\\follows.htm", Page("old 1111, default"));
  Write(std::string(kWeb) + "\\own.htm", Page("other 0001"));
  Write(std::string(kWeb) + "\\_private\\hidden.htm", Page(""));
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  EXPECT_EQ(web->ThemeProperties(fp::fpThemeName).ToString(), "");

  // Vivid colors are left out, which the tag writes as 0111.
  const int settings = fp::fpThemeActiveGraphics | fp::fpThemeBackgroundImage | fp::fpThemeCSS;
  web->ApplyTheme("blends", settings);
  const std::string themes = std::string(kWeb) + "\\_themes";
  // The attributes are bit flags, so the hidden bit is masked out of the value.
  EXPECT_TRUE(win::GetFileAttributes(themes) & win::FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(Read(themes + "\\blends\\images\\b.gif"), "GIF89a");
  EXPECT_TRUE(Read(themes + "\\blends\\blends.inf").find("title=Blends") != std::string::npos);
  // The package is unpacked in the web but not copied there.
  EXPECT_FALSE(fs::exists(Native(themes + "\\blends\\blends.elm")));
  EXPECT_EQ(web->ThemeProperties(fp::fpThemeName).ToString(), "blends");
  EXPECT_EQ(web->ThemeProperties(fp::fpThemeDefaultSettings).ToLong(), settings);
  EXPECT_EQ(ErrorOf([&] { web->ThemeProperties(7); }), win::vbErrInvalidProcedureCall);

  const std::string tag = "<meta name=\"Microsoft Theme\" content=\"blends 0111, default\">\r\n";
  // The page had no theme, so it gains a tag that follows the web, and its other bytes stay as
  // they were.
  EXPECT_EQ(Read(std::string(kWeb) + "\\plain.htm"),
            "<html>\r\n<head>\r\n<title>Page</title>\r\n" + tag + "</head>\r\n<body>\xe9t\xe9</body>\r\n</html>\r\n");
  // The old tag said ", default", so this page follows the web and its theme is replaced.
  EXPECT_EQ(Read(std::string(kWeb) + "\\follows.htm"), Page("blends 0111, default"));
  // Without ", default" the theme is the page's own and stays.
  EXPECT_EQ(Read(std::string(kWeb) + "\\own.htm"), Page("other 0001"));
  // The page in _private is not rewritten while hidden folders are not shown.
  EXPECT_EQ(Read(std::string(kWeb) + "\\_private\\hidden.htm"), Page(""));

  // Another FrontPage reading the same web sees the theme.
  fp::RunningFrontPage later(fp::Generation::FrontPage2003, m_installation);
  EXPECT_EQ(later.OpenWeb(kWeb)->ThemeProperties(fp::fpThemeName).ToString(), "blends");

  // The failed call leaves the theme applied before it in force.
  EXPECT_EQ(ErrorOf([&] { web->ApplyTheme("nosuch", settings); }), win::vbErrInvalidProcedureCall);
  EXPECT_EQ(web->ThemeProperties(fp::fpThemeName).ToString(), "blends");
}

TEST_F(FrontPageObjectModel, ApplyingAThemeToTheWebRewritesNoPageOutsideIt) {
  Install(kShared, "blends", "Blends", kBlends);
  Write("C:\\Elsewhere\\page.htm", Page(""));
  Write(std::string(kWeb) + "\\inside.htm", Page(""));
  Write(std::string(kWeb) + "\\pages\\deeper.htm", Page(""));
  // The outside page can be reached in two ways, through a linked folder and through a link to the
  // file itself, and neither may let it be rewritten.
  fs::create_symlink(Native("C:\\Elsewhere"), Native(kWeb) / "outside");
  fs::create_symlink(Native("C:\\Elsewhere\\page.htm"), Native(kWeb) / "linked.htm");
  // A link to the web itself would send a walk over the folders round in circles; alias below
  // offers the pages folder a second time.
  fs::create_symlink(".", Native(kWeb) / "loop");
  fs::create_symlink("pages", Native(kWeb) / "alias");
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  web->ApplyTheme("blends", fp::fpThemeCSS);
  const std::string tag = "<meta name=\"Microsoft Theme\" content=\"blends 0001, default\">";
  EXPECT_NE(Read(std::string(kWeb) + "\\inside.htm").find(tag), std::string::npos);
  EXPECT_NE(Read(std::string(kWeb) + "\\pages\\deeper.htm").find(tag), std::string::npos);
  EXPECT_EQ(Read("C:\\Elsewhere\\page.htm"), Page(""));
}

TEST_F(FrontPageObjectModel, InstalledThemeFilesThatLeadOutOfTheirFolderAreNotTaken) {
  Install(kShared, "blends", "Blends", kBlends);
  Write("C:\\Elsewhere\\secret.inf", "[info]\r\ntitle=Secret\r\n");
  const fs::path installed = Native(std::string(kShared) + "\\blends");
  // The real inf has to go first, because a link cannot be created over an existing name.
  fs::remove(installed / "blends.inf");
  fs::create_symlink(Native("C:\\Elsewhere\\secret.inf"), installed / "blends.inf");
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  web->ApplyTheme("blends", fp::fpThemeCSS);
  const std::string copy = std::string(kWeb) + "\\_themes\\blends";
  // The theme is still applied from its package; just the inf that leads elsewhere is left out of
  // the copy.
  EXPECT_EQ(Read(copy + "\\theme.css"), kBlends.at("theme.css"));
  EXPECT_FALSE(fs::exists(Native(copy) / "blends.inf"));

  // The package behind the link is well formed with zero files, so the refusal concerns the link
  // and not damaged contents.
  Write("C:\\Elsewhere\\other.elm", "FrontPage Theme Elements 1.0\n0\n");
  fs::remove(installed / "blends.elm");
  fs::create_symlink(Native("C:\\Elsewhere\\other.elm"), installed / "blends.elm");
  EXPECT_EQ(test_support::VbErrorOf([&] { web->ApplyTheme("blends", fp::fpThemeVividColors); }).description,
            "The theme package C:\\Common\\Microsoft Shared\\Themes11\\blends\\blends.elm is a link that leads out of "
            "its folder");
  // The refused package must not disturb the copy from the first ApplyTheme.
  EXPECT_EQ(Read(copy + "\\theme.css"), kBlends.at("theme.css"));
}

TEST_F(FrontPageObjectModel, DamagedInstalledThemeLeavesTheWebAsItWas) {
  Install(kShared, "blends", "Blends", kBlends);
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  web->ApplyTheme("blends", fp::fpThemeCSS);
  // The index promises 99 bytes, but only the five of "short" follow the marker.
  Write(std::string(kShared) + "\\blends\\blends.elm", "Test theme\r\n1\r\ntheme.css,99\n<==MS-Theme==>short");
  EXPECT_EQ(ErrorOf([&] { web->ApplyTheme("blends", fp::fpThemeVividColors); }), win::vbErrInvalidProcedureCall);
  const std::string copy = std::string(kWeb) + "\\_themes\\blends";
  EXPECT_EQ(Read(copy + "\\theme.css"), kBlends.at("theme.css"));
  EXPECT_EQ(Read(copy + "\\images\\b.gif"), "GIF89a");
  // No unpacking folder may remain beside the theme after the failure.
  EXPECT_FALSE(fs::exists(Native(copy + "~unpacking")));
  // The settings still come from the first call, not from the failed one with vivid colors.
  EXPECT_EQ(web->ThemeProperties(fp::fpThemeDefaultSettings).ToLong(), fp::fpThemeCSS);
}

TEST_F(FrontPageObjectModel, MetaInformationLinesThatAreNotFrontPagesAreSkipped) {
  // Lines without a colon, without a name or without a bar are passed over. The usable ones count
  // whether they end in CRLF, in a bare line feed or at the end of the file.
  Write(std::string(kWeb) + "\\_vti_pvt\\service.cnf",
        "garbage\r\n:IR|1\r\nvti_themedefault:SR|blends\r\nvti_short:I\r\nvti_themesettings:IR|x\n"
        "vti_showhiddenpages:BR|true");
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  EXPECT_EQ(web->ThemeProperties(fp::fpThemeName).ToString(), "blends");
  // The setting "x" is not a number and reads as 0.
  EXPECT_EQ(web->ThemeProperties(fp::fpThemeDefaultSettings).ToLong(), 0);
  EXPECT_TRUE(web->Properties()->Item("VTI_SHOWHIDDENPAGES").ToBool());
  EXPECT_EQ(ErrorOf([&] { web->Properties()->Item("vti_short"); }), win::vbErrInvalidProcedureCall);
}

TEST_F(FrontPageObjectModel, OpenPagesPutTheirThemesIntoTheThemeCache) {
  Install(kShared, "blends", "Blends", kBlends);
  Install(kUser, "ice", "Ice", {{"theme.css", "ice"}});
  Write(std::string(kWeb) + "\\index.htm", Page("blends 0111, default"));
  Write(std::string(kWeb) + "\\ice.htm", Page("ice 0001"));
  // The web's copy differs from the installed theme.css, which makes it possible to tell below
  // where the cache was filled from.
  Write(std::string(kWeb) + "\\_themes\\blends\\theme.css", "the web's copy");
  Write(std::string(kWeb) + "\\_themes\\blends\\blends.inf", "[info]\r\ntitle=Blends\r\n");
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  const com::ComPtr<fp::PageWindows> pages = web->ActiveWebWindow()->PageWindows();

  // Opening the web alone does not fill the cache; adding a page window does.
  EXPECT_FALSE(fs::exists(Native(kCache)));
  const com::ComPtr<fp::PageWindow> index = pages->Add("index.htm");
  // The web's own copy takes precedence over the installed package. The ice theme has no copy in
  // the web, so it is unpacked from its package later.
  EXPECT_EQ(Read(std::string(kCache) + "blends\\theme.css"), "the web's copy");
  EXPECT_TRUE(fs::exists(Native(std::string(kCache) + "blends\\blends.inf")));
  EXPECT_FALSE(fs::exists(Native(std::string(kCache) + "ice")));
  // A page can be named by its full address as well as relative to the web.
  pages->Add("file:///C:/My Webs/Sample/ice.htm");
  EXPECT_EQ(Read(std::string(kCache) + "ice\\theme.css"), "ice");  // unpacked from the installed theme
  EXPECT_EQ(pages->Count(), 2);

  EXPECT_EQ(index->ThemeProperties(fp::fpThemeName).ToString(), "blends");
  EXPECT_EQ(index->File()->Url(), "file:///C:/My Webs/Sample/index.htm");
  // The page's digits 0111 read through the file give the same settings as the three flags.
  EXPECT_EQ(index->File()->ThemeProperties(fp::fpThemeDefaultSettings).ToLong(),
            fp::fpThemeActiveGraphics | fp::fpThemeBackgroundImage | fp::fpThemeCSS);
  EXPECT_EQ(index->Document().URL(), "file:///C:/My Webs/Sample/index.htm");
  EXPECT_EQ(ErrorOf([&] { pages->Add("missing.htm"); }), win::vbErrFileNotFound);
  EXPECT_EQ(ErrorOf([&] { pages->Add("file:///C:/elsewhere.htm"); }), win::vbErrFileNotFound);

  // The cache keeps its copies after the pages close, as FrontPage leaves them.
  index->Close(false);
  EXPECT_EQ(pages->Count(), 1);
  EXPECT_TRUE(fs::exists(Native(std::string(kCache) + "blends\\theme.css")));
}

TEST_F(FrontPageObjectModel, AWebThemeFolderThatLinksOutOfTheWebIsNeitherListedNorCachedNorInstalled) {
  Write("C:\\Elsewhere\\private\\theme.css", "private");
  Write(std::string(kWeb) + "\\index.htm", Page("evil 0001"));
  fs::create_directories(Native(std::string(kWeb) + "\\_themes"));
  // The link sits inside _themes and bears the name that the page uses, so both the listing and
  // the page would come across it.
  fs::create_symlink(Native("C:\\Elsewhere\\private"), Native(std::string(kWeb) + "\\_themes") / "evil");
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  // Nothing is installed here, so a count of 0 shows that the linked folder was left out.
  EXPECT_EQ(web->Themes()->Count(), 0);
  web->ActiveWebWindow()->PageWindows()->Add("index.htm");
  EXPECT_FALSE(fs::exists(Native(std::string(kCache) + "evil")));
  // Works on the web's state directly, without the automation server, to ask for the installation
  // of the linked theme.
  fp::detail::WebState state(kWeb, std::make_shared<const fp::Installation>(m_installation));
  EXPECT_FALSE(state.MakeThemeFresh("evil"));
  EXPECT_FALSE(fs::exists(Native(std::string(kUser) + "\\evil")));
}

TEST_F(FrontPageObjectModel, BlankPagesTakeInsertedMarkupAndCloseWithoutSaving) {
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  const com::ComPtr<fp::PageWindow> blank = web->ActiveWebWindow()->PageWindows()->Add("");
  // A blank page belongs to no file, so it has no File object and no theme.
  EXPECT_FALSE(blank->File());
  EXPECT_EQ(blank->ThemeProperties(fp::fpThemeName).ToString(), "");
  blank->Document().body().insertAdjacentHTML("AfterBegin", "<style>.mstheme { list-image-1: url(a.gif) }</style>");
  // Reads the rules through the application, so the markup inserted through the window must have
  // reached the same document and been parsed as a style sheet.
  const html::CssRuleList rules = m_frontPage->App()->ActiveDocument()->styleSheets().item(0).rules();
  ASSERT_EQ(rules.length(), 1);
  EXPECT_EQ(rules.item(0).style().getAttribute("LIST-IMAGE-1"), "url(a.gif)");
  EXPECT_EQ(m_frontPage->App()->ActiveWebWindow()->ActivePageWindow()->Document().Text(), blank->Document().Text());

  // Saving fails because the page has no file. The window stays open, so it can still be closed
  // without saving.
  EXPECT_EQ(ErrorOf([&] { blank->Close(true); }), win::vbErrInvalidProcedureCall);
  blank->Close(false);
  EXPECT_EQ(web->ActiveWebWindow()->PageWindows()->Count(), 0);
  EXPECT_FALSE(m_frontPage->App()->ActiveDocument());
  // The pointer still holds the object, but the closed window answers with an error.
  EXPECT_EQ(ErrorOf([&] { blank->Close(false); }), win::vbErrObjectNotSet);
  // An iterator over an empty folder equals the end iterator, which is what a default-constructed
  // one is.
  EXPECT_EQ(fs::directory_iterator(Native(kWeb)), fs::directory_iterator());  // nothing was written
}

TEST_F(FrontPageObjectModel, AnActivatedPageWindowIsTheActiveDocumentUntilAnotherComesToTheFront) {
  Write(std::string(kWeb) + "\\a.htm", Page(""));
  Write(std::string(kWeb) + "\\b.htm", Page(""));
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  const com::ComPtr<fp::PageWindows> windows = web->ActiveWebWindow()->PageWindows();
  const com::ComPtr<fp::PageWindow> a = windows->Add("a.htm");
  const com::ComPtr<fp::PageWindow> b = windows->Add("b.htm");
  // The page added last is in front.
  EXPECT_EQ(m_frontPage->App()->ActiveDocument()->URL(), "file:///C:/My Webs/Sample/b.htm");
  a->Activate();
  EXPECT_EQ(m_frontPage->App()->ActiveDocument()->URL(), "file:///C:/My Webs/Sample/a.htm");
  EXPECT_EQ(windows->Count(), 2);
  b->Activate();
  EXPECT_EQ(web->ActiveWebWindow()->ActivePageWindow()->Document().URL(), "file:///C:/My Webs/Sample/b.htm");
  b->Close(false);
  // A closed window cannot be activated, and the failed call leaves a.htm as the active document.
  EXPECT_EQ(ErrorOf([&] { b->Activate(); }), win::vbErrObjectNotSet);
  EXPECT_EQ(m_frontPage->App()->ActiveDocument()->URL(), "file:///C:/My Webs/Sample/a.htm");
}

TEST_F(FrontPageObjectModel, PageThemeBecomesThePagesOwnAndRefreshesTheCache) {
  Install(kShared, "blends", "Blends", kBlends);
  Write(std::string(kWeb) + "\\page.htm", Page("blends 0111, default"));
  const com::ComPtr<fp::Web> web = m_frontPage->OpenWeb(kWeb);
  const com::ComPtr<fp::PageWindow> page = web->ActiveWebWindow()->PageWindows()->Add("page.htm");
  // Changes just the open document, not the file, so the two can be told apart after the theme is
  // applied.
  page->Document().body().insertAdjacentHTML("AfterBegin", "<p>unsaved</p>");
  // Makes the cached copy differ from the theme, to show that it is replaced and not merely kept.
  Write(std::string(kCache) + "blends\\theme.css", "recoloured by the editor");
  // The new package has one file. The back.jpg that opening the page put into the cache is
  // therefore no longer part of the theme.
  Install(kShared, "blends", "Blends", {{"theme.css", "saved theme"}});

  page->ApplyTheme("blends", fp::fpThemeCSS);
  page->FinishPageTheme(false);
  EXPECT_EQ(page->ThemeProperties(fp::fpThemeDefaultSettings).ToLong(), fp::fpThemeCSS);
  // The tag has lost ", default": the page now has its own theme and no longer follows the web.
  EXPECT_EQ(Read(std::string(kWeb) + "\\page.htm"), Page("blends 0001"));  // the unsaved edit stays out
  EXPECT_NE(page->Document().Text().find("<p>unsaved</p>"), std::string::npos);
  EXPECT_EQ(Read(std::string(kWeb) + "\\_themes\\blends\\theme.css"), "saved theme");
  EXPECT_EQ(Read(std::string(kCache) + "blends\\theme.css"), "saved theme");
  // The cache folder is renewed as a whole, not merged, so files that the theme dropped disappear.
  EXPECT_FALSE(fs::exists(Native(std::string(kCache) + "blends\\back.jpg")));

  // A page with a theme of its own keeps it when the web gets another.
  Install(kUser, "ice", "Ice", {{"theme.css", "ice"}});
  // The page's tag no longer follows the web, so it keeps blends when the web changes to ice.
  web->ApplyTheme("ice", fp::fpThemeCSS);
  EXPECT_EQ(page->ThemeProperties(fp::fpThemeName).ToString(), "blends");
  page->Close(false);
  EXPECT_EQ(ErrorOf([&] { page->ApplyTheme("blends", 0); }), win::vbErrObjectNotSet);
}

TEST_F(FrontPageObjectModel, ResolveImageAddressMakesAddressesAbsolute) {
  // The address is resolved against the page's folder: from Sample/sub the parent step leads to
  // Sample and then on to images/a.gif.
  EXPECT_EQ(
      m_frontPage->App()->ResolveImageAddress(com::Variant("file:///C:/My Webs/Sample/sub/p.htm"), "../images/a.gif"),
      "file:///C:/My Webs/Sample/images/a.gif");
}

}  // namespace
