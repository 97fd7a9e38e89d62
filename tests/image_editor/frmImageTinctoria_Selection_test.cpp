// The pick-up of the image selected in FrontPage's page editor while the window starts.

#include <gtest/gtest.h>

#include <string>

#include "com/object.h"
#include "frmImageTinctoria_fixture.h"
#include "frontpage/web_address.h"
#include "theme_store/modFPOLE.h"

namespace {
using namespace image_editor_test;

// Compared with the shown prompt character for character, so its spelling has to match the
// window's own message.
constexpr const char* kOpenError = "Error occured while opening the image file";

// Each test selects part of a page first and then calls Start, because the window looks for the
// selected image while it loads. SelectInPage sets g_FPApp, so Start keeps that FrontPage instead
// of making one without a web.
class ImageWindowSelection : public ImageWindowTest {
 protected:
  // Opens C:\Web\index.htm, holding `body`, in FrontPage's page editor and selects the part of
  // its text from `from` to `to` (both included, as written in `body`).
  void SelectInPage(const std::string& body, const std::string& from, const std::string& to,
                    fp::Generation generation = fp::Generation::FrontPage2003) {
    // The page has to be on disk before the web window is asked to add index.htm by name.
    Put("C:\\Web\\index.htm", "<html><body>" + body + "</body></html>");
    m_frontPage = std::make_unique<fp::RunningFrontPage>(generation, fp::Installation{});
    m_frontPage->OpenWeb(kWeb)->ActiveWebWindow()->PageWindows()->Add("index.htm");
    modFPOLE::g_FPApp = m_frontPage->App();
    html::Document page = *modFPOLE::g_FPApp->ActiveDocument();
    // An empty `from` starts at 0, and an empty `to` makes the end equal the beginning, so two
    // empty strings give an empty selection. Any other text must occur in the page, since a failed
    // find is not checked here.
    const std::size_t begin = from.empty() ? 0 : page.Text().find(from);
    // The search for `to` starts at `begin`, so an earlier occurrence can't put the end before the
    // start. Adding its length makes the end exclusive: "Just" to "words" in "Just words" covers 5
    // + 5 = 10 characters.
    const std::size_t end = to.empty() ? begin : page.Text().find(to, begin) + to.size();
    page.selection().SetRange(begin, end);
  }
  // Counts the pages open in the web window. SelectInPage leaves one, so 1 after Start means that
  // no page opened during the scan is still there.
  long OpenPages() const { return modFPOLE::g_FPApp->ActiveWebWindow()->PageWindows()->Count(); }
};

// Both images lie inside the selection, and their sizes differ, so the caption's 5x5 proves that
// a.gif was read and not b.gif.
TEST_F(ImageWindowSelection, TheFirstImageOfTheSelectionOpensAsAWebImage) {
  Put("C:\\Web\\images\\a.gif", Gif(5, 5));
  Put("C:\\Web\\images\\b.gif", Gif(7, 7));
  SelectInPage("<p>Look: <img src=\"images/a.gif\"> and <img src=\"images/b.gif\"></p>", "Look", "b.gif\">");
  frmImageTinctoria& window = Start();
  EXPECT_EQ(window.Caption(), "Image Tinctoria - a.gif (5x5)");
  EXPECT_EQ(window.Document().SourceKind, kSourceWeb);
  EXPECT_EQ(window.Document().TargetPath, "file:///C:/Web/images/a.gif");
  EXPECT_EQ(TimesLogged("Scanning for selected image..."), 1);
  EXPECT_EQ(TimesLogged("Opening selected image images/a.gif..."), 1);
  EXPECT_EQ(TimesLogged("Selected image URL: file:///C:/Web/images/a.gif"), 1);
  EXPECT_EQ(TimesLogged("Opening web image file:///C:/Web/images/a.gif..."), 1);
  EXPECT_EQ(LogLines().back(), "IT loaded");
  EXPECT_EQ(OpenPages(), 1) << "the scratch page is closed";
}

// The selection covers text, so the scan runs to its end without a hit. That is a different
// outcome from an empty selection, which logs "No selection".
TEST_F(ImageWindowSelection, ASelectionWithoutAnImageOpensNothing) {
  SelectInPage("<p>Just words</p>", "Just", "words");
  frmImageTinctoria& window = Start();
  EXPECT_EQ(TimesLogged("Scanning for selected image..."), 1);
  EXPECT_EQ(TimesLogged("No selection"), 0);
  // The full line would carry an address, so only its fixed beginning can be looked for.
  for (const std::string& line : LogLines()) EXPECT_FALSE(line.starts_with("Opening selected image")) << line;
  EXPECT_EQ(window.Caption(), "Image Tinctoria");
  EXPECT_EQ(OpenPages(), 1);
}

// The page does hold an image, but the range runs from 0 to 0, so the image must not be picked up
// just because it is there.
TEST_F(ImageWindowSelection, AnEmptySelectionSaysSo) {
  SelectInPage("<p><img src=\"images/a.gif\"></p>", "", "");
  Start();
  EXPECT_EQ(TimesLogged("No selection"), 1);
  EXPECT_EQ(OpenPages(), 1);
}

// StartFrontPage opens the web but adds no page, so the window skips the scan before its first log
// line.
TEST_F(ImageWindowSelection, WithoutAPageNothingIsScanned) {
  StartFrontPage();
  Start();
  EXPECT_EQ(TimesLogged("Scanning for selected image..."), 0);
}

// The source is already the full address, so resolving it changes nothing. The image still opens,
// but TargetPath stays empty, and that turns Save into Save as.
TEST_F(ImageWindowSelection, AnAddressThatResolvesToItselfMustBeSavedUnderANewName) {
  Put("C:\\Web\\images\\a.gif", Gif());
  SelectInPage("<img src=\"file:///C:/Web/images/a.gif\">", "<img", ">");
  frmImageTinctoria& window = Start();
  EXPECT_EQ(window.Caption(), "Image Tinctoria - a.gif (4x4)");
  EXPECT_TRUE(window.Document().TargetPath.empty());
  // The handler is set up before the click, because the dialog is modal and has to be answered
  // while the click is still running.
  m_ui.PlayModal<frmWebOpen>([](frmWebOpen& dialog) {
    EXPECT_EQ(dialog.Caption(), "Save as");
    dialog.btnCancel.UserClick();
  });
  window.btnSave.UserClick();
  EXPECT_TRUE(m_ui.MessageBoxes().empty()) << "no replace question: Save is Save as";
}

// The folder on disk has a real space in its name, so the image opens only if %20 has been turned
// into one.
TEST_F(ImageWindowSelection, EscapesAreDecodedFromFrontPage2002On) {
  Put("C:\\Web\\My Pics\\a.gif", Gif());
  SelectInPage("<img src=\"My%20Pics/a.gif\">", "<img", ">");
  frmImageTinctoria& window = Start();
  EXPECT_EQ(window.Document().TargetPath, "file:///C:/Web/My Pics/a.gif");
  EXPECT_EQ(window.Caption(), "Image Tinctoria - a.gif (4x4)");
}

TEST_F(ImageWindowSelection, FrontPage2000KeepsTheEscapes) {
  Put("C:\\Web\\My Pics\\a.gif", Gif());
  SelectInPage("<img src=\"My%20Pics/a.gif\">", "<img", ">", fp::Generation::FrontPage2000);
  // The answer is queued ahead of Start, since the message box comes up during the load.
  m_ui.AnswerMsgBox(forms::vbOK);
  frmImageTinctoria& window = Start();
  // With %20 left as it is, the address names a folder that was never created; only "My Pics"
  // exists. Opening therefore fails with a message.
  EXPECT_EQ(TimesLogged("Selected image URL: file:///C:/Web/My%20Pics/a.gif"), 1);
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Failed to open web image"});
  EXPECT_EQ(window.Caption(), "Image Tinctoria");
}

// `name` becomes the end of the test's name, so it may hold only letters, digits and underscores
// and must be unique. `source` goes into the src attribute as it stands.
struct RefusedAddress {
  const char* name;
  const char* source;
};

class ImageWindowRefusedAddresses : public ImageWindowSelection, public testing::WithParamInterface<RefusedAddress> {};

TEST_P(ImageWindowRefusedAddresses, AreNotOpenedAndWriteNothingOutsideTheCopies) {
  // These files exist so that a wrongly accepted address could find something. Cut off at its NUL,
  // images/a.gif%00.txt would name this very a.gif.
  Put("C:\\Web\\images\\a.gif", Gif());
  Put("C:\\Web\\x.gif", Gif());
  SelectInPage(std::string("<img src=\"") + GetParam().source + "\">", "<img", ">");
  m_ui.AnswerMsgBox(forms::vbOK);
  frmImageTinctoria& window = Start();
  // The prompt is not the "Failed to open web image" of a file that can't be found, so the two
  // kinds of failure stay apart.
  EXPECT_EQ(Prompts(), std::vector<std::string>{kOpenError});
  EXPECT_EQ(window.Document().SourceKind, kSourceNone);
  // Only the two band pictures may be in the temporary folder; a copy of the image under any name
  // would add an entry. TempContents sorts by byte, which puts the capital C before the small p.
  EXPECT_EQ(TempContents(), (std::vector<std::string>{"ColorBand.jpg", "pColorBand.jpg"}));
  EXPECT_EQ(OpenPages(), 1);
}

// Once decoded, the three escapes are a backslash (%5C), a NUL (%00) and a line feed (%0A).
INSTANTIATE_TEST_SUITE_P(Addresses, ImageWindowRefusedAddresses,
                         testing::Values(RefusedAddress{"EscapedBackslashes", "images/..%5C..%5Cx.gif"},
                                         RefusedAddress{"EscapedNul", "images/a.gif%00.txt"},
                                         RefusedAddress{"EscapedLineFeed", "images/a%0A.gif"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// FrontPage with a page from the disk open and no web: the stand-in opens pages only in a web, so
// this one plays the object model itself.
class PageWindowWithoutWeb final : public com::Object<fp::PageWindow> {
 public:
  // The counter is held by reference because the objects above this one are made anew on each
  // call. Only the fixture's own int lives long enough to be read after the window has loaded.
  explicit PageWindowWithoutWeb(int& closed, bool broken) : m_closed(closed), m_broken(broken) {}
  html::Document Document() override {
    // Raises Visual Basic's error 91 at the moment the scratch page's document is asked for, when
    // the page is already open and still has to be closed.
    if (m_broken) throw win::VbError(win::vbErrObjectNotSet);
    return m_document;
  }
  html::Document ActiveDocument() override { return m_document; }
  com::ComPtr<fp::WebFile> File() override { return nullptr; }
  com::Variant ThemeProperties(int) override { return {}; }
  void ApplyTheme(std::string_view, int) override {}
  void Close(bool) override { ++m_closed; }
  void FinishPageTheme(bool) override {}
  void Activate() override {}

 private:
  html::Document m_document;
  int& m_closed;
  bool m_broken;
};

// An empty collection: Count is 0, so no index is valid and Item raises an error. Add makes a page
// window without keeping it, and Count stays 0 afterwards.
class PageWindowsWithoutWeb final : public com::Object<fp::PageWindows> {
 public:
  PageWindowsWithoutWeb(int& closed, bool broken) : m_closed(closed), m_broken(broken) {}
  long Count() override { return 0; }
  com::ComPtr<fp::PageWindow> Item(long) override { throw win::VbError(win::vbErrSubscriptOutOfRange); }
  com::ComPtr<fp::PageWindow> Add(std::string_view) override {
    return com::MakeObject<PageWindowWithoutWeb>(m_closed, m_broken);
  }

 private:
  int& m_closed;
  bool m_broken;
};

// Hands on the counter and the `broken` flag to each collection it makes, so a Close at the bottom
// of the chain reaches the fixture.
class WebWindowWithoutWeb final : public com::Object<fp::WebWindow> {
 public:
  WebWindowWithoutWeb(int& closed, bool broken) : m_closed(closed), m_broken(broken) {}
  com::ComPtr<fp::PageWindows> PageWindows() override {
    return com::MakeObject<PageWindowsWithoutWeb>(m_closed, m_broken);
  }
  com::ComPtr<fp::PageWindow> ActivePageWindow() override { return nullptr; }

 private:
  int& m_closed;
  bool m_broken;
};

class Languages final : public com::Object<fp::LanguageSettings> {
 public:
  int LanguageID(fp::MsoAppLanguageID) override { return 1033; }
};

// There is no active web, yet there is a web window and an active document. The window under test
// therefore has a page to scan and a place to add its scratch page.
class FrontPageWithoutWeb final : public com::Object<fp::Application> {
 public:
  FrontPageWithoutWeb(html::Document page, int& closed, bool broken)
      : m_page(std::move(page)), m_closed(closed), m_broken(broken) {}
  std::string Version() override { return "6.0.2.5516"; }
  com::ComPtr<office::CommandBars> CommandBars() override { return nullptr; }
  com::ComPtr<fp::LanguageSettings> LanguageSettings() override { return com::MakeObject<Languages>(); }
  com::ComPtr<fp::Web> ActiveWeb() override { return nullptr; }
  com::ComPtr<fp::WebWindow> ActiveWebWindow() override {
    return com::MakeObject<WebWindowWithoutWeb>(m_closed, m_broken);
  }
  std::optional<html::Document> ActiveDocument() override { return m_page; }
  // Resolves with the fp library's own function, so these tests see its address rules and not a
  // simplified copy of them.
  std::string ResolveImageAddress(const com::Variant& pageAddress, std::string_view address) override {
    return fp::detail::ResolveAddress(pageAddress.ToString(), address);
  }

 private:
  html::Document m_page;
  int& m_closed;
  bool m_broken;
};

class ImageWindowSelectionWithoutWeb : public ImageWindowTest {
 protected:
  void SelectOnDiskPage(const std::string& image, bool broken = false) {
    html::Document page("<html><body><img src=\"" + image + "\"></body></html>", "file:///C:/Pages/page.htm");
    const std::size_t begin = page.Text().find("<img");
    // One is added because the end is exclusive and the closing bracket belongs to the selected
    // tag.
    page.selection().SetRange(begin, page.Text().find('>', begin) + 1);
    modFPOLE::g_FPApp = com::MakeObject<FrontPageWithoutWeb>(page, m_closed, broken);
  }
  int m_closed = 0;
};

// Without a web, the resolved file address is turned into a Windows path and the image counts as a
// disk image, unlike the same kind of address with a web open.
TEST_F(ImageWindowSelectionWithoutWeb, AFileAddressOpensAsADiskImage) {
  Put("C:\\Pics\\a.gif", Gif());
  SelectOnDiskPage("../Pics/a.gif");
  frmImageTinctoria& window = Start();
  EXPECT_EQ(window.Document().SourceKind, kSourceDisk);
  EXPECT_EQ(window.Document().TargetPath, "C:\\Pics\\a.gif");
  EXPECT_EQ(TimesLogged("Opening disk image C:\\Pics\\a.gif..."), 1);
  EXPECT_EQ(window.Caption(), "Image Tinctoria - a.gif (4x4)");
  EXPECT_EQ(m_closed, 1);
}

// The address is resolved and logged, but it is not a file address, so the load ends quietly with
// no image and no message.
TEST_F(ImageWindowSelectionWithoutWeb, AnyOtherAddressLeavesTheWindowEmpty) {
  SelectOnDiskPage("http://example.com/a.gif");
  frmImageTinctoria& window = Start();
  EXPECT_EQ(window.Document().SourceKind, kSourceNone);
  EXPECT_EQ(TimesLogged("Selected image URL: http://example.com/a.gif"), 1);
  EXPECT_EQ(window.Caption(), "Image Tinctoria");
  EXPECT_TRUE(m_ui.MessageBoxes().empty());
}

TEST_F(ImageWindowSelectionWithoutWeb, AFailingScratchPageIsAStartUpFailureAndIsClosedAllTheSame) {
  SelectOnDiskPage("a.gif", true);
  frmImageTinctoria& window = Start();
  // The number is in hexadecimal: error 91 is 5 x 16 + 11, hence 5B.
  EXPECT_EQ(LogLines().back(), "Error 5B (Object variable or With block variable not set) occured while loading IT");
  // Close was counted although Document() threw, so the page is closed on the failing path too.
  EXPECT_EQ(m_closed, 1);
  EXPECT_FALSE(window.btnOpen.Enabled());
  EXPECT_TRUE(m_ui.MessageBoxes().empty()) << "only a missing Colorizer is told";
}

}  // namespace
