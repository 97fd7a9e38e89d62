// Both add-ins connected to a FrontPage over a ready prefix, their commands clicked as a person
// clicks them: each opens its tool's window modally, the same instance every time.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "addin/AddInIT.h"
#include "addin/AddInTT.h"
#include "com/object.h"
#include "forms/headless_toolkit.h"
#include "frontpage/running_frontpage.h"
#include "image_editor/frmImageTinctoria.h"
#include "run_program.h"
#include "scoped_prefix.h"
#include "shared/settings.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "theme_store/modFPOLE.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWeb = "C:\\Documents and Settings\\user\\My Documents\\My Webs\\Sample";

// Searches depth first, a control before its own children, because an item may sit inside a menu
// on the bar; null when the tag is nowhere below.
const office::Control* Tagged(const office::ControlContainer& container, const std::string& tag) {
  for (const auto& control : container.Controls()) {
    if (control->Tag() == tag) return control.get();
    if (const office::Control* found = Tagged(*control, tag)) return found;
  }
  return nullptr;
}

// Prepares a prefix with the real setup program, opens a web in FrontPage and connects both
// add-ins, so a test only has to queue its window's answer and click.
class AddinClicks : public testing::Test {
 protected:
  void SetUp() override {
    // TMP is about to name this folder as C:\tmp\, so it has to exist on the prefix's drive.
    fs::create_directories(m_prefix.DriveC() / "tmp");
    ::setenv("TMP", "C:\\tmp\\", 1);
    const fs::path work = m_prefix.Folder() / "setup";
    fs::create_directories(work);
    const test_support::ProgramOutcome setup = test_support::RunProgram(
        TINCTORIA_SETUP_EXECUTABLE, {"--samples", TINCTORIA_SAMPLES_FOLDER, "--colorizer", TINCTORIA_COLORIZER}, work);
    // Stops SetUp when the program fails; googletest then skips the test body but still calls
    // TearDown.
    ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
    for (const char* tool : {"Theme Tinctoria", "Image Tinctoria"}) {
      // Written before any window opens, since the theme test expects its window to be the only
      // modal form.
      modSharedCode::WriteSetting(tool, "Window", "Splash", "0");
      modSharedCode::WriteSetting(tool, "Window", "QuickReference", "0");
    }
    m_frontPage = std::make_unique<fp::RunningFrontPage>(fp::Generation::FrontPage2003);
    m_frontPage->OpenWeb(kWeb);
    std::vector<com::Variant> custom;
    const com::ComPtr<com::IUnknown> app(m_frontPage->App());
    m_theme->OnConnection(app, office::ext_cm_Startup, nullptr, custom);
    m_image->OnConnection(app, office::ext_cm_Startup, nullptr, custom);
  }

  void TearDown() override {
    std::vector<com::Variant> custom;
    m_theme->OnDisconnection(office::ext_dm_HostShutdown, custom);
    m_image->OnDisconnection(office::ext_dm_HostShutdown, custom);
    // Cleared while m_frontPage still lives, so the global doesn't carry this test's application
    // into the next one.
    modFPOLE::g_FPApp = nullptr;
    ::unsetenv("TMP");
  }

  // Looks on the menu bar first and on the Pictures toolbar second. A missing control fails the
  // test here and gives false without a click.
  bool Click(const std::string& tag) {
    const office::Control* control = Tagged(*m_frontPage->CommandBars().ActiveMenuBar(), tag);
    if (!control) control = Tagged(*m_frontPage->CommandBars().FindBar("Pictures"), tag);
    EXPECT_NE(control, nullptr) << tag;
    return control && m_frontPage->CommandBars().Click(*control);
  }

  // Declared first and so destroyed last: the prefix outlives the toolkit, FrontPage and the
  // add-ins.
  test_support::ScopedPrefix m_prefix;
  forms::HeadlessToolkit m_ui;
  std::unique_ptr<fp::RunningFrontPage> m_frontPage;
  com::ComPtr<AddInTT> m_theme = com::MakeObject<AddInTT>();
  com::ComPtr<AddInIT> m_image = com::MakeObject<AddInIT>();
};

TEST_F(AddinClicks, TheMenuItemOpensTheThemeWindowOnTheWebsThemes) {
  std::string opened;
  m_ui.PlayModal<frmThemeTinctoria>([&](frmThemeTinctoria& window) {
    opened = window.ThemeName;
    window.cmdCancel.UserClick();
  });
  // Click has already failed the test if the item is missing, so this false is the expected result
  // of the click itself.
  EXPECT_FALSE(Click("ThemeTinctoria"));
  EXPECT_FALSE(opened.empty());
  EXPECT_EQ(m_ui.ModalForms(), std::vector<std::string>{"frmThemeTinctoria"});
}

TEST_F(AddinClicks, TheToolbarButtonAndTheMenuItemOpenTheSameImageWindow) {
  std::vector<const frmImageTinctoria*> shown;
  // Each queued answer serves one showing, so two clicks need two.
  for (int i = 0; i < 2; ++i)
    m_ui.PlayModal<frmImageTinctoria>([&](frmImageTinctoria& window) {
      shown.push_back(&window);
      window.btnCancel.UserClick();
    });
  Click("ImageTinctoriaToolbar");
  Click("ImageTinctoria");
  ASSERT_EQ(shown.size(), 2u);
  // Only the addresses are compared: both commands must show one and the same window object.
  EXPECT_EQ(shown[0], shown[1]);
}

}  // namespace
