/*
 * Drives the image editor window as a user would and keeps what it logs. The constructor taps the
 * log before a window exists, and Start then creates and shows one, with a FrontPage without a web
 * if the test has set none. Answers to dialogs are queued before the click that brings the dialog
 * up. The kept lines belong to the process and not to a test, so each test begins by clearing
 * them.
 */
#include "frmImageTinctoria_fixture.h"

#include <algorithm>

#include "shared/diagnostic_log.h"
#include "shared/settings.h"
#include "theme_store/modFPOLE.h"

namespace image_editor_test {
namespace {

std::vector<std::string>& KeptLines() {
  static std::vector<std::string> lines;
  return lines;
}

void KeepLine(const std::string& line) { KeptLines().push_back(line); }

}  // namespace

ImageWindowTest::ImageWindowTest() {
  KeptLines().clear();
  modSharedCode::SetLogTap(&KeepLine);
  modSharedCode::WriteSetting("Image Tinctoria", "Window", "Splash", "0");
}

ImageWindowTest::~ImageWindowTest() {
  // The window goes first, while the log tap and g_FPApp are still in place for whatever it does
  // on unloading; the base destructor clears g_FPApp afterwards.
  m_window.reset();
  modSharedCode::SetLogTap(nullptr);
}

void ImageWindowTest::StartFrontPageWithoutWeb() {
  m_frontPage = std::make_unique<fp::RunningFrontPage>(fp::Generation::FrontPage2003, fp::Installation{});
  modFPOLE::g_FPApp = m_frontPage->App();
}

frmImageTinctoria& ImageWindowTest::Start() {
  if (!modFPOLE::g_FPApp) StartFrontPageWithoutWeb();
  m_window = std::make_unique<frmImageTinctoria>();
  m_window->Show();
  return *m_window;
}

void ImageWindowTest::OpenFromDisk(const std::string& path) {
  m_ui.AnswerFileDialog(path);
  m_window->btnOpen.UserClick();
}

void ImageWindowTest::PickInWebDialog(const std::string& folderPath, const std::string& name) {
  // Path and name are captured by value, since the handler runs after this method has returned.
  m_ui.PlayModal<frmWebOpen>([folderPath, name](frmWebOpen& dialog) {
    forms::TreeNode* node = dialog.tvFolders.Roots().front();
    // Walks down one folder per round: for "images/icons" it takes 0 to 6, then 7 to 12, and stops
    // at 13. An empty path skips the loop and leaves the root; an unknown folder gives null.
    for (std::size_t start = 0; node && start < folderPath.size();) {
      const std::size_t end = std::min(folderPath.find('/', start), folderPath.size());
      const auto& children = node->Children();
      const auto found = std::find_if(children.begin(), children.end(), [&](const forms::TreeNode* child) {
        return child->Text() == folderPath.substr(start, end - start);
      });
      node = found == children.end() ? nullptr : *found;
      start = end + 1;
    }
    ASSERT_NE(node, nullptr) << folderPath;
    dialog.tvFolders.UserClickNode(*node);
    dialog.txtFileName.UserSelectAll();
    dialog.txtFileName.UserType(name);
    dialog.btnOK.UserClick();
  });
}

void ImageWindowTest::PickThroughExplorer(const std::string& path) {
  m_ui.PlayModal<frmWebOpen>([this, path](frmWebOpen& dialog) {
    m_ui.AnswerFileDialog(path);
    dialog.btnExplorer.UserClick();
  });
}

void ImageWindowTest::Drag(forms::Slider& slider, int value) {
  slider.UserScrollTo(value);
  slider.UserRelease();
}

const std::vector<std::string>& ImageWindowTest::LogLines() const { return KeptLines(); }

int ImageWindowTest::TimesLogged(const std::string& line) const {
  return static_cast<int>(std::count(KeptLines().begin(), KeptLines().end(), line));
}

std::vector<std::string> ImageWindowTest::Prompts() const {
  std::vector<std::string> prompts;
  for (const auto& box : m_ui.MessageBoxes()) prompts.push_back(box.request.prompt);
  return prompts;
}

}  // namespace image_editor_test
