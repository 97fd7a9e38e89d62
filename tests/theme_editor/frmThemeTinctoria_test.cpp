/*
 * Writes small theme folders into the fixture's cache, opens them through the form and checks what
 * comes out: the outcome, the rows, the log and the message boxes. PutTheme has to come before
 * Open, and so does any AnswerMsgBox for a box the opening will show. Open replaces m_log, so log
 * checks speak of the latest opening only. The expected counts rest on the order of the 38 element
 * keys: positions 0 to 22 are read from graph1.css, 23 to 35 from graph0.css, and 36 and 37 from
 * theme.css.
 */
#include "theme_editor/frmThemeTinctoria.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "permission_checks.h"
#include "shared/diagnostic_log.h"
#include "theme_opening_fixture.h"
#include "theme_store/modFPOLE.h"
#include "win/files.h"

namespace {

namespace fs = std::filesystem;
using Row = ThemeOpeningTest::Row;

// The range is half open: Keys(23, 24) holds the single key "normal/nav-banner-image". The caller
// keeps both ends within the table, as nothing here checks them.
std::vector<std::string> Keys(int from, int to) {
  ElementKeyTable keys;
  FillElementKeys(keys);
  return {keys.begin() + from, keys.begin() + to};
}

// A theme naming every element, each with a file of its own: "e<position>.gif".
std::map<std::string, std::string> FullTheme() {
  std::map<std::string, std::string> files;
  // Besides returning the declarations, the lambda puts each named image into files. Without the
  // image on disk an element would log "file not found" and get no row.
  auto declarations = [&files](int from, int to) {
    std::vector<std::pair<std::string, std::string>> list;
    for (int i = from; i < to; ++i) {
      // The position in the name ties a row to its element: position 23 declares e23.gif.
      const std::string file = "e" + std::to_string(i) + ".gif";
      files[file] = "GIF89a";
      list.emplace_back(ElementProperty(Keys(i, i + 1)[0]), "url(" + file + ")");
    }
    return list;
  };
  // The split follows the stylesheet an element is read from: 23 active ones, 13 normal ones, then
  // the global ones. Active and normal elements can share a property name, so only the file tells
  // them apart.
  files["graph1.css"] = Rule(".mstheme", declarations(0, 23));
  files["graph0.css"] = Rule(".mstheme", declarations(23, 36));
  // The last element is the background image, which is taken from a body rule alone, so it can't
  // join the other one under .mstheme.
  files["theme.css"] = Rule(".mstheme", declarations(36, 37)) + Rule("body", declarations(37, 38));
  return files;
}

using frmThemeTinctoriaOpen = ThemeOpeningTest;

TEST_F(frmThemeTinctoriaOpen, ThemeNamingAllElementsGivesAllRowsInCatalogueOrder) {
  PutTheme("full", FullTheme());
  ASSERT_EQ(Open("full"), OpenThemeOutcome::Opened);
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 38u);
  for (int i = 0; i < 38; ++i) {
    // Groups count from 1 in order of first use, and here no file name repeats, so row 0 has group
    // 1 and row 37 has group 38.
    EXPECT_EQ(rows[static_cast<std::size_t>(i)], (Row{Keys(i, i + 1)[0], "e" + std::to_string(i) + ".gif", i + 1}));
    EXPECT_FALSE(m_form.RowTicked(i));
  }
  EXPECT_EQ(m_form.ThemeName, "full");
  // The index is the place in the theme list, where "full" is the only entry.
  EXPECT_EQ(m_form.CurrentThemeIndex, 0);
  EXPECT_EQ(m_form.WorkFolder, "C:\\temp\\Tinctoria\\full");
  EXPECT_TRUE(fs::is_regular_file(Native("C:\\temp\\Tinctoria\\full\\e37.gif")));
  EXPECT_EQ(m_log.back(), "Theme loaded.");
  // The blank page that held the stylesheets is closed again.
  EXPECT_EQ(m_frontPage->App()->ActiveWebWindow()->PageWindows()->Count(), 0);
}

// Builds the whole expected log by walking the 38 positions as the opening does, so a line that is
// added, lost or moved fails the test.
TEST_F(frmThemeTinctoriaOpen, LogShowsEveryStepOfASmallTheme) {
  PutTheme("small", {
                        {"graph1.css", Rule(".mstheme", {{"nav-banner-image", "url(abanner.gif)"}})},
                        {"graph0.css", Rule(".mstheme", {{"nav-banner-image", "none"}})},
                        {"theme.css", Rule("body", {{"background-image", "url( \"gone.jpg\")"}})},
                        {"abanner.gif", "GIF89a"},
                    });
  ASSERT_EQ(Open("small"), OpenThemeOutcome::Opened);
  // The first stylesheet and selector are announced before the loop; later ones are announced only
  // where they change.
  std::vector<std::string> expected = {"Loading theme \"small\"", "  Opening C:\\temp\\Tinctoria\\small\\graph1.css",
                                       "  Selector: .mstheme"};
  ElementKeyTable keys;
  FillElementKeys(keys);
  for (int i = 0; i < 38; ++i) {
    // Position 23 is the first element read from graph0.css and position 36 the first from
    // theme.css. A stylesheet is opened once, on reaching its first element, and the selector is
    // then logged anew even if it is the same.
    if (i == 23) {
      expected.push_back("  Opening C:\\temp\\Tinctoria\\small\\graph0.css");
      expected.push_back("  Selector: .mstheme");
    } else if (i == 36) {
      expected.push_back("  Opening C:\\temp\\Tinctoria\\small\\theme.css");
      expected.push_back("  Selector: .mstheme");
    } else if (i == 37) {
      // The stylesheet stays theme.css here and only the selector changes, so there is no
      // "Opening" line.
      expected.push_back("  Selector: body");
    }
    // All three stylesheets hold exactly one rule, so the count is 1 throughout.
    expected.push_back("  Parsing 1 rules...");
    const std::string property = ElementProperty(keys[static_cast<std::size_t>(i)]);
    // Positions 0 to 35 find their .mstheme rule. Position 36 looks for .mstheme in theme.css,
    // which has just a body rule, so its trace ends after the parsing line.
    if (i < 36) expected.push_back("  Selector found. Looking for attribute " + property + "...");
    if (i == 0) {
      expected.insert(expected.end(), {"    Attribute found: url(abanner.gif)", "      file name: abanner.gif"});
    } else if (i == 23) {
      // The value "none" names no file: the declaration is found, but neither a file name line nor
      // a row follows.
      expected.push_back("    Attribute found: none");
    } else if (i == 37) {
      // The space and quotes inside url( ) are stripped to give gone.jpg. That image was not put
      // into the theme, so the element ends without a row.
      expected.insert(expected.end(), {"  Selector found. Looking for attribute background-image...",
                                       "    Attribute found: url( \"gone.jpg\")", "      file name: gone.jpg",
                                       "        file not found"});
    }
  }
  expected.push_back("Theme loaded.");
  // The sizes must agree first, since the loop below indexes both lists by the expected length.
  ASSERT_EQ(m_log.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(m_log[i], expected[i]) << i;
  EXPECT_EQ(Rows(), (std::vector<Row>{{"active/nav-banner-image", "abanner.gif", 1}}));
}

// The rules are counted again for each element rather than once per stylesheet, even when no
// selector matches.
TEST_F(frmThemeTinctoriaOpen, ParsingLineIsWrittenForEveryElementOfTheStylesheet) {
  std::string graph1;
  for (int i = 0; i < 10; ++i) graph1 += Rule(".r" + std::to_string(i), {{"color", "red"}});
  PutTheme("ten", {{"graph1.css", graph1}, {"graph0.css", ""}, {"theme.css", ""}});
  ASSERT_EQ(Open("ten"), OpenThemeOutcome::Opened);
  // The ten rules of graph1.css are reported for its 23 elements. The two empty stylesheets report
  // 0 rules for their 13 + 2 = 15 elements.
  EXPECT_EQ(CountLog("  Parsing 10 rules..."), 23);
  EXPECT_EQ(CountLog("  Parsing 0 rules..."), 15);
}

// Rows that show the same picture share a group, whichever stylesheet names it and however its
// letters are cased.
TEST_F(frmThemeTinctoriaOpen, SharedAndCaseDifferentFileNamesShareAnImageGroup) {
  PutTheme("shared", {
                         {"graph1.css", Rule(".mstheme", {{"navbutton-vert-normal", "url(Button.GIF)"},
                                                          {"navbutton-vert-hovered", "url(hover.gif)"},
                                                          {"navbutton-vert-pushed", "url(button.gif)"},
                                                          {"list-image-1", "url(bullet.gif)"}})},
                         {"graph0.css", Rule(".mstheme", {{"navbutton-vert-normal", "url(BUTTON.gif)"},
                                                          {"list-image-1", "url(bullet.gif)"}})},
                         {"theme.css", ""},
                         {"button.gif", "GIF89a"},
                         {"hover.gif", "GIF89a"},
                         {"bullet.gif", "GIF89a"},
                     });
  ASSERT_EQ(Open("shared"), OpenThemeOutcome::Opened);
  // Button.GIF opens group 1, and button.gif and BUTTON.gif join it; hover.gif gets 2 and
  // bullet.gif 3. The file column keeps the stylesheet's spelling, though only button.gif is on
  // disk.
  EXPECT_EQ(Rows(), (std::vector<Row>{{"active/navbutton-vert-normal", "Button.GIF", 1},
                                      {"active/navbutton-vert-hovered", "hover.gif", 2},
                                      {"active/navbutton-vert-pushed", "button.gif", 1},
                                      {"active/list-image-1", "bullet.gif", 3},
                                      {"normal/navbutton-vert-normal", "BUTTON.gif", 1},
                                      {"normal/list-image-1", "bullet.gif", 3}}));
  // The result is a row index, not a group: hover.gif is in row 1 but group 2. Case is ignored,
  // yet the whole name has to match, so "hover" without its extension gives -1.
  EXPECT_EQ(m_form.FindRowFile("HOVER.GIF"), 1);
  EXPECT_EQ(m_form.FindRowFile("hover"), -1);
}

// Selectors and property names match whatever their case: ".MSTheme" with "LIST-IMAGE-1" supplies
// the row. The h1 rule is passed over although it comes earlier and its x.gif exists.
TEST_F(frmThemeTinctoriaOpen, RepeatedSelectorsAreAllWalkedUntilOneDeclaresTheProperty) {
  PutTheme("repeated",
           {
               {"graph1.css", Rule(".mstheme", {{"color", "red"}}) + Rule("h1", {{"list-image-1", "url(x.gif)"}}) +
                                  Rule(".MSTheme", {{"LIST-IMAGE-1", "url(bullet.gif)"}}) +
                                  Rule(".mstheme", {{"list-image-1", "url(later.gif)"}})},
               {"graph0.css", ""},
               {"theme.css", ""},
               {"bullet.gif", "GIF89a"},
               {"later.gif", "GIF89a"},
               {"x.gif", "GIF89a"},
           });
  ASSERT_EQ(Open("repeated"), OpenThemeOutcome::Opened);
  EXPECT_EQ(Rows(), (std::vector<Row>{{"active/list-image-1", "bullet.gif", 1}}));
  // The first ".mstheme" rule lacks it, the second has it, the third is never reached.
  EXPECT_EQ(CountLog("  Selector found. Looking for attribute list-image-1..."), 2);
  // No rule declares nav-banner-image, so the search goes through all three .mstheme rules before
  // giving up. The h1 rule isn't counted, and the empty graph0.css adds nothing.
  EXPECT_EQ(CountLog("  Selector found. Looking for attribute nav-banner-image..."), 3);
}

TEST_F(frmThemeTinctoriaOpen, BackgroundIsReadOnlyFromARuleWhoseSelectorIsBody) {
  struct Case {
    std::string themeCss;
    std::vector<Row> rows;
  };
  // The selector text is compared as a whole, ignoring case. ".mstheme, body" therefore equals
  // neither name, and even its top-bar-button gives no row; "body .mstheme" fails the same way. In
  // the last case the first body rule lacks the property, so the search goes on to the second. The
  // rows keep catalogue order, with the button before the background.
  const std::vector<Case> cases = {
      {Rule("BODY", {{"Background-Image", "url(back.jpg)"}}), {{"global/background-image", "back.jpg", 1}}},
      {Rule(".mstheme", {{"background-image", "url(back.jpg)"}}), {}},
      {Rule(".mstheme, body", {{"background-image", "url(back.jpg)"}, {"top-bar-button", "url(top.gif)"}}), {}},
      {Rule("body .mstheme", {{"background-image", "url(back.jpg)"}}), {}},
      {Rule(".mstheme", {{"top-bar-button", "url(top.gif)"}}) + Rule("body", {{"color", "red"}}) +
           Rule("body", {{"background-image", "url(back.jpg)"}}),
       {{"global/top-bar-button", "top.gif", 1}, {"global/background-image", "back.jpg", 2}}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string theme = "body" + std::to_string(i);
    // Both images are present in all the cases, so a missing row can only come from the selector.
    // A theme name for each case, body0, body1 and so on, keeps their folders apart.
    PutTheme(theme, {{"graph1.css", ""},
                     {"graph0.css", ""},
                     {"theme.css", cases[i].themeCss},
                     {"back.jpg", "JFIF"},
                     {"top.gif", "GIF89a"}});
    ASSERT_EQ(Open(theme), OpenThemeOutcome::Opened) << i;
    EXPECT_EQ(Rows(), cases[i].rows) << cases[i].themeCss;
  }
}

TEST_F(frmThemeTinctoriaOpen, FileNamesOutsideTheThemeOrMissingAreNotFound) {
  // The files outside the theme really exist. Otherwise these names would fail merely for want of
  // a file, and the test would prove nothing about the folder's bounds.
  fs::create_directories(Native("C:\\outside"));
  test_support::WriteNativeFile(Native("C:\\outside\\x.gif"), "GIF89a");
  // Where the ".." names below lead from the work folder C:\temp\Tinctoria\names.
  test_support::WriteNativeFile(Native("C:\\temp\\x.gif"), "GIF89a");
  // Seven of the nine names must fail: a full path, two that climb out with "..", one from the
  // drive's root, a missing file, a folder and a name that starts with a dot.
  // "images/../../../x.gif" enters a subfolder first, so a check of the leading ".." alone would
  // let it through.
  PutTheme("names", {{"graph1.css", Rule(".mstheme", {{"nav-banner-image", "url(C:\\outside\\x.gif)"},
                                                      {"navbutton-vert-normal", "url(../../x.gif)"},
                                                      {"navbutton-vert-hovered", "url(images/../../../x.gif)"},
                                                      {"navbutton-vert-pushed", "url(\\outside\\x.gif)"},
                                                      {"navbutton-horiz-normal", "url(missing.gif)"},
                                                      {"navbutton-horiz-hovered", "url(images)"},
                                                      {"navbutton-horiz-pushed", "url(.hidden.gif)"},
                                                      {"list-image-1", "url(images/sub.gif)"},
                                                      {"list-image-2", "url(images\\SUB.gif)"}})},
                     {"graph0.css", ""},
                     {"theme.css", ""},
                     {"images/sub.gif", "GIF89a"},
                     {".hidden.gif", "GIF89a"}});
  ASSERT_EQ(Open("names"), OpenThemeOutcome::Opened);
  // Either slash reaches the subfolder, and case is ignored there too. Groups go by the written
  // name, not by the file behind it, so the two spellings of one picture get groups 1 and 2.
  EXPECT_EQ(Rows(), (std::vector<Row>{{"active/list-image-1", "images/sub.gif", 1},
                                      {"active/list-image-2", "images\\SUB.gif", 2}}));
  EXPECT_EQ(CountLog("        file not found"), 7);
}

// The copy into the work folder leaves these links out, so names that pass through them find
// nothing there, while the opening itself still succeeds.
TEST_F(frmThemeTinctoriaOpen, LinksOutOfTheThemeFolderAreNotFollowedAndTheRestOpens) {
  fs::create_directories(Native("C:\\private"));
  test_support::WriteNativeFile(Native("C:\\private\\key.gif"), "GIF89a private");
  PutTheme("linked", {{"graph1.css", Rule(".mstheme", {{"nav-banner-image", "url(dubanner.jpg)"},
                                                       {"navbutton-vert-normal", "url(sub/key.gif)"},
                                                       {"navbutton-vert-hovered", "url(loop/abanner.gif)"},
                                                       {"navbutton-vert-pushed", "url(abanner.gif)"}})},
                      {"graph0.css", ""},
                      {"theme.css", ""},
                      {"abanner.gif", "GIF89a"}});
  // The links go into the cache's copy of the theme, which PutTheme has to create first.
  const fs::path theme = Native(std::string(kCache) + "linked");
  fs::create_symlink(Native("C:\\private"), theme / "sub");
  fs::create_symlink(Native("C:\\private\\key.gif"), theme / "dubanner.jpg");
  // "loop" points to the folder it lies in, so a copy that followed it would never reach an end.
  // "up" points to the parent, which is already outside the theme, and is reported as leading out.
  fs::create_symlink(".", theme / "loop");
  fs::create_symlink("..", theme / "up");
  ASSERT_EQ(Open("linked"), OpenThemeOutcome::Opened);
  EXPECT_EQ(Rows(), (std::vector<Row>{{"active/navbutton-vert-pushed", "abanner.gif", 1}}));
  // The three are dubanner.jpg, sub/key.gif and loop/abanner.gif. The last fails although
  // abanner.gif itself was copied, because the loop folder wasn't. No declaration uses "up", so it
  // appears only among the copy's messages.
  EXPECT_EQ(CountLog("        file not found"), 3);
  const std::string from = std::string(kCache) + "linked\\";
  EXPECT_EQ(CountLog("Not copied: " + from + "dubanner.jpg, a link that leads out of the folder"), 1);
  EXPECT_EQ(CountLog("Not copied: " + from + "sub, a link that leads out of the folder"), 1);
  EXPECT_EQ(CountLog("Not copied: " + from + "up, a link that leads out of the folder"), 1);
  EXPECT_EQ(CountLog("Not copied: " + from + "loop, a link back to a folder that holds it"), 1);
  EXPECT_FALSE(fs::exists(Native("C:\\temp\\Tinctoria\\linked\\sub")));
}

// A stylesheet that can't be opened costs only its own elements, and the outcome is still Opened.
TEST_F(frmThemeTinctoriaOpen, MissingStylesheetIsReportedOnceAndTheOthersAreRead) {
  std::map<std::string, std::string> files = FullTheme();
  files.erase("graph0.css");
  PutTheme("nograph0", files);
  m_toolkit.AnswerMsgBox(forms::vbOK);
  ASSERT_EQ(Open("nograph0"), OpenThemeOutcome::Opened);
  // Thirteen elements depend on graph0.css, yet the user sees one box, not thirteen.
  ASSERT_EQ(m_toolkit.MessageBoxes().size(), 1u);
  const forms::MessageBoxRequest& box = m_toolkit.MessageBoxes()[0].request;
  EXPECT_EQ(box.prompt, "Can't open file: C:\\temp\\Tinctoria\\nograph0\\graph0.css\r\nFile not found");
  EXPECT_EQ(box.title, "Theme Tinctoria");
  EXPECT_EQ(box.icon, forms::vbCritical);
  EXPECT_EQ(CountLog("Error while loading theme: C:\\temp\\Tinctoria\\nograph0\\graph0.css File not found"), 1);
  const std::vector<Row> rows = Rows();
  // 38 elements less the 13 normal ones leave 25. The 23 active rows take indexes 0 to 22, so the
  // first global row is at 23.
  ASSERT_EQ(rows.size(), 25u);
  for (const Row& row : rows) EXPECT_FALSE(row.key.starts_with("normal/")) << row.key;
  EXPECT_EQ(rows[23].key, "global/top-bar-button");
  // Elements of the unread stylesheet log nothing of their own.
  EXPECT_EQ(CountLog("  Parsing 1 rules..."), 23);
  // In the full theme theme.css has two rules, .mstheme and body, and both of its elements report
  // them.
  EXPECT_EQ(CountLog("  Parsing 2 rules..."), 2);
}

TEST_F(frmThemeTinctoriaOpen, ThemeMissingFromTheCacheIsACopyFailure) {
  m_toolkit.AnswerMsgBox(forms::vbOK);
  ASSERT_EQ(Open("absent"), OpenThemeOutcome::CopyFailed);
  ASSERT_EQ(m_toolkit.MessageBoxes().size(), 1u);
  EXPECT_EQ(m_toolkit.MessageBoxes()[0].request.prompt,
            "Error occured while retrieving theme files. \r\nPath not found");
  // The copy comes before the reading, so its failure is the whole log: not even the "Loading
  // theme" line is written.
  EXPECT_EQ(m_log, std::vector<std::string>{"Error occured while loading theme: Path not found"});
  EXPECT_EQ(m_form.RowCount(), 0);
}

TEST_F(frmThemeTinctoriaOpen, UnreadableThemeFileIsACopyFailureNamingTheFile) {
  PutTheme("locked", FullTheme());
  const fs::path graph1 = Native(std::string(kCache) + "locked") / "graph1.css";
  // The theme is complete and only this one file can't be read, yet that is enough to fail the
  // whole copy and leave no rows.
  fs::permissions(graph1, fs::perms::none);
  const test_support::ScopedPermissionChecks permissionChecks;
  m_toolkit.AnswerMsgBox(forms::vbOK);
  ASSERT_EQ(Open("locked"), OpenThemeOutcome::CopyFailed);
  ASSERT_EQ(m_toolkit.MessageBoxes().size(), 1u);
  // The path in the message is the one in the cache, the source of the copy, not one in the work
  // folder.
  EXPECT_EQ(m_toolkit.MessageBoxes()[0].request.prompt,
            "Error occured while retrieving theme files. \r\nPermission denied: C:\\cache\\locked\\graph1.css");
  EXPECT_EQ(m_form.RowCount(), 0);
}

TEST_F(frmThemeTinctoriaOpen, StylesheetLargerThanAThemeCouldHaveIsRefusedNamingIt) {
  std::map<std::string, std::string> files = FullTheme();
  // Trailing spaces change the size but not the rules. The limit is 1 << 20 = 1048576 bytes:
  // graph1.css is padded to 1048577, one too many, while graph0.css ends exactly at the limit and
  // has to be accepted.
  files["graph1.css"] += std::string((1 << 20) - files["graph1.css"].size() + 1, ' ');
  files["graph0.css"] += std::string((1 << 20) - files["graph0.css"].size(), ' ');  // exactly the most
  PutTheme("large", files);
  m_toolkit.AnswerMsgBox(forms::vbOK);
  ASSERT_EQ(Open("large"), OpenThemeOutcome::Opened);
  ASSERT_EQ(m_toolkit.MessageBoxes().size(), 1u);
  EXPECT_EQ(m_toolkit.MessageBoxes()[0].request.prompt,
            "Can't open file: C:\\temp\\Tinctoria\\large\\graph1.css\r\n"
            "The file is larger than a theme stylesheet can be (at most 1048576 bytes)");
  const std::vector<Row> rows = Rows();
  // The 23 active elements are lost with graph1.css, which leaves 13 normal and 2 global rows.
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[0].key, "normal/nav-banner-image");
}

// What follows a "</style>" in a stylesheet is page content of the scratch page it is read
// through: deep markup there must neither stall nor crash the reading.
TEST_F(frmThemeTinctoriaOpen, StylesheetThatClosesItsStyleElementAndNestsDeeplyIsStillRead) {
  for (const std::string tag : {"<div>", "<b>", "<span>"}) {
    // The rule comes before the closing tag, so it belongs to the style sheet. The tags added
    // after it are never closed and nest ever deeper, about 200000 levels for "<div>". The text
    // stays below 1 << 20 bytes, as a larger file would be refused for its size before the markup
    // was tried.
    std::string graph1 = Rule(".mstheme", {{"nav-banner-image", "url(a.gif)"}}) + "</style>";
    while (graph1.size() + tag.size() < 1 << 20) graph1 += tag;
    // The tags are 5, 3 and 6 characters long, so the themes are deep5, deep3 and deep6.
    const std::string theme = "deep" + std::to_string(tag.size());
    PutTheme(theme, {{"graph1.css", graph1},
                     {"graph0.css", Rule(".mstheme", {{"list-image-1", "url(a.gif)"}})},
                     {"theme.css", ""},
                     {"a.gif", "GIF89a"}});
    ASSERT_EQ(Open(theme), OpenThemeOutcome::Opened) << tag;
    // The second row shows that graph0.css is still read after the deep page. Both rows name a.gif
    // and so share group 1.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"active/nav-banner-image", "a.gif", 1}, {"normal/list-image-1", "a.gif", 1}}))
        << tag;
  }
}

TEST_F(frmThemeTinctoriaOpen, RowsAreTheSameWithTheLogOff) {
  PutTheme("full", FullTheme());
  ASSERT_EQ(Open("full"), OpenThemeOutcome::Opened);
  const std::vector<Row> logged = Rows();
  // Only the second opening runs without the log; the first supplies the rows to compare with.
  modSharedCode::g_LogMode = 0;
  ASSERT_EQ(Open("full"), OpenThemeOutcome::Opened);
  EXPECT_TRUE(m_log.empty());
  EXPECT_EQ(Rows(), logged);
  // Two empty lists would also compare equal, so the count is checked as well.
  EXPECT_EQ(Rows().size(), 38u);
}

TEST_F(frmThemeTinctoriaOpen, OpeningAnotherThemeReplacesRowsWorkCopyAndGroups) {
  PutTheme("first", FullTheme());
  PutTheme("second",
           {{"graph1.css", Rule(".mstheme", {{"list-image-1", "url(b.gif)"}, {"list-image-2", "url(a.gif)"}})},
            {"graph0.css", ""},
            {"theme.css", ""},
            {"a.gif", "GIF89a"},
            {"b.gif", "GIF89a"}});
  ASSERT_EQ(Open("first"), OpenThemeOutcome::Opened);
  // The page lies beside the theme's work folder, not in it, so its removal shows that more than
  // the previous theme's own folder is cleared.
  test_support::WriteNativeFile(Native("C:\\temp\\Tinctoria\\preview.htm"), "<html>");
  ASSERT_EQ(Open("second"), OpenThemeOutcome::Opened);
  // Group numbers start again at 1 and follow the rows, not the alphabet: b.gif is named first and
  // gets 1.
  EXPECT_EQ(Rows(), (std::vector<Row>{{"active/list-image-1", "b.gif", 1}, {"active/list-image-2", "a.gif", 2}}));
  EXPECT_EQ(m_form.CurrentThemeIndex, 1);
  EXPECT_FALSE(fs::exists(Native("C:\\temp\\Tinctoria\\first")));
  EXPECT_FALSE(fs::exists(Native("C:\\temp\\Tinctoria\\preview.htm")));
  // FrontPage's copy is only read.
  EXPECT_TRUE(fs::exists(Native(std::string(kCache) + "first\\e0.gif")));
}

TEST_F(frmThemeTinctoriaOpen, FailureWhileReadingIsReportedWithItsNumberAndStatement) {
  PutTheme("noweb", FullTheme());
  // Replaces the instance from SetUp by one in which no web was opened. g_FPApp has to be set
  // again, as it still refers to the application of the replaced instance.
  m_frontPage = std::make_unique<fp::RunningFrontPage>(fp::Generation::FrontPage2003, fp::Installation{});
  modFPOLE::g_FPApp = m_frontPage->App();  // FrontPage without an open web
  m_toolkit.AnswerMsgBox(forms::vbOK);
  // The copy needs no open web and succeeds, so the failure falls in the reading and has an
  // outcome of its own.
  ASSERT_EQ(Open("noweb"), OpenThemeOutcome::FailedWhileReading);
  ASSERT_EQ(m_toolkit.MessageBoxes().size(), 1u);
  EXPECT_EQ(m_toolkit.MessageBoxes()[0].request.prompt,
            "Error occured while loading theme noweb\r\n91 - Object variable or With block variable not set");
  // The log line carries the same number and text as the box but without the dash, and ends with
  // one more number that the box leaves out.
  EXPECT_EQ(m_log.back(),
            "Error occured while loading theme noweb 91 Object variable or With block variable not set 40");
  EXPECT_EQ(m_form.RowCount(), 0);
}

TEST_F(frmThemeTinctoriaOpen, LoadStyleSheetWrapsTextInAStyleElementUnlessItHasOne) {
  struct Case {
    std::string bytes;
    std::string markup;
  };
  // Only a bare "<style>", in either case, counts as having the element. A tag with attributes
  // does not, so that text is wrapped a second time.
  const std::vector<Case> cases = {
      {".a{}", "\r\n<style>\r\n.a{}\r\n</style>\r\n"},
      {"<STYLE>.a{}</STYLE>", "\r\n<STYLE>.a{}</STYLE>\r\n"},
      {"<style type=\"text/css\">.a{}</style>", "\r\n<style>\r\n<style type=\"text/css\">.a{}</style>\r\n</style>\r\n"},
      // Windows-1252 text becomes UTF-8.
      {"/* caf\xe9 */", "\r\n<style>\r\n/* caf\xc3\xa9 */\r\n</style>\r\n"},
  };
  for (const Case& c : cases) {
    test_support::WriteNativeFile(Native("C:\\temp\\s.css"), c.bytes);
    ASSERT_TRUE(m_form.LoadStyleSheet("C:\\temp\\s.css"));
    EXPECT_EQ(m_form.StyleMarkup, c.markup);
    // The pointer has to be back to its default after a load, whether it succeeded or, as below,
    // failed.
    EXPECT_EQ(m_toolkit.ScreenMousePointer(), forms::vbDefault);
  }
  m_toolkit.AnswerMsgBox(forms::vbOK);
  EXPECT_FALSE(m_form.LoadStyleSheet("C:\\temp\\none.css"));
  // A failed load empties the markup, so the text of the last case can't be mistaken for the new
  // file's.
  EXPECT_EQ(m_form.StyleMarkup, "");
  EXPECT_EQ(m_toolkit.ScreenMousePointer(), forms::vbDefault);
}

}  // namespace
