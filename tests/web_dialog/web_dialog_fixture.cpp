/*
 * Builds the web on disk, drives the open/save dialog against it and reads back what the dialog
 * and the disk show. SetUp writes the files first, then opens the folder in the running FrontPage
 * and publishes that instance through the global modFPOLE::g_FPApp. A test then passes its dialog
 * through Prepare and Play, and inspects it with the free functions at the end.
 */
#include "web_dialog_fixture.h"

#include <algorithm>
#include <filesystem>

#include "theme_store/modFPOLE.h"
#include "win/paths.h"

namespace fs = std::filesystem;

namespace {

fs::path NativeInWeb(const char* webFolder, const std::string& path) {
  fs::path native = win::NativePath(webFolder);
  // Appending an empty path would leave a trailing separator, so "" yields the web folder itself.
  // Paths must be relative: a leading "/" would replace the web folder instead of extending it.
  if (!path.empty()) native /= path;
  return native;
}

}  // namespace

void WebDialogTest::SetUp() {
  for (const char* file : {"index.htm", "Archive/old/older/x.gif", "images/a.gif", "images/B.JPG", "images/c.png",
                           "images/photos/sea.jpg"})
    PutFile(file);
  PutFolder("docs");
  m_frontPage = std::make_unique<fp::RunningFrontPage>(fp::Generation::FrontPage2003, fp::Installation{});
  m_frontPage->OpenWeb(kWebFolder);
  modFPOLE::g_FPApp = m_frontPage->App();
}

// Clears the global while m_frontPage is still alive; the member is destroyed only with the
// fixture, after TearDown.
void WebDialogTest::TearDown() { modFPOLE::g_FPApp = nullptr; }

void WebDialogTest::PutFile(const std::string& path) const {
  // The content names its own path, as in "bytes of images/a.gif", so files can be told apart by
  // what they hold.
  test_support::WriteNativeFile(NativeInWeb(kWebFolder, path), "bytes of " + path);
}

void WebDialogTest::PutFolder(const std::string& path) const { fs::create_directories(NativeInWeb(kWebFolder, path)); }

bool WebDialogTest::FolderExists(const std::string& path) const {
  return fs::is_directory(NativeInWeb(kWebFolder, path));
}

std::vector<std::string> WebDialogTest::FoldersIn(const std::string& path) const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(NativeInWeb(kWebFolder, path)))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  // directory_iterator gives no guaranteed order, so sorting keeps comparisons stable.
  std::sort(names.begin(), names.end());
  return names;
}

void WebDialogTest::Prepare(frmWebOpen& dialog, bool modeOpen) {
  dialog.ModeOpen = modeOpen;
  dialog.WebFilter = kImageWebFilter;
  dialog.ExplorerFilter = kImageDiskFilter;
  dialog.SetCaption(modeOpen ? "Open" : "Save as");
  if (!modeOpen) dialog.DefaultExt = "jpg";
}

void WebDialogTest::Play(frmWebOpen& dialog, const std::function<void(frmWebOpen&)>& user) {
  // The script is registered before Show, which then runs the dialog modally.
  m_ui.PlayModal<frmWebOpen>([&](frmWebOpen& shown) {
    user(shown);
    if (shown.Visible()) shown.btnCancel.UserClick();
  });
  dialog.Show(forms::vbModal);
}

std::vector<std::string> WebDialogTest::Prompts() const {
  std::vector<std::string> prompts;
  for (const auto& shown : m_ui.MessageBoxes()) prompts.push_back(shown.request.prompt);
  return prompts;
}

// Walks down from the first root, one path part per pass. For "images/photos", end is 6, then 13
// once no further slash is found; start becomes 14 and the loop ends. An empty path skips the loop
// and returns the root, while an unmatched part or an empty tree gives nullptr.
forms::TreeNode* FindNode(const frmWebOpen& dialog, const std::string& folderPath) {
  if (dialog.tvFolders.Roots().empty()) return nullptr;
  forms::TreeNode* node = dialog.tvFolders.Roots().front();
  std::size_t start = 0;
  while (node && start < folderPath.size()) {
    const std::size_t end = std::min(folderPath.find('/', start), folderPath.size());
    const std::string part = folderPath.substr(start, end - start);
    const auto& children = node->Children();
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&](const forms::TreeNode* child) { return child->Text() == part; });
    node = found == children.end() ? nullptr : *found;
    start = end + 1;
  }
  return node;
}

std::vector<std::string> Listed(const frmWebOpen& dialog) {
  std::vector<std::string> texts;
  for (int i = 0; i < dialog.lvFiles.ListCount(); ++i) texts.push_back(dialog.lvFiles.Item(i).Text());
  return texts;
}

std::vector<std::string> ChildTexts(const forms::TreeNode& node) {
  std::vector<std::string> texts;
  for (const forms::TreeNode* child : node.Children()) texts.push_back(child->Text());
  return texts;
}
