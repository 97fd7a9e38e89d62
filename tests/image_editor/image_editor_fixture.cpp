/*
 * Gives each image editor test its folders, its temporary directory and, on request, a running
 * FrontPage with the web open. The constructor registers the Colorizer and points TMP at the
 * test's own folder, and the destructor puts back the process-wide state. Windows paths pass
 * through Native before they touch the disk.
 */
#include "image_editor_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "com/server.h"
#include "image_fixtures.h"
#include "theme_store/modFPOLE.h"
#include "win/paths.h"

namespace image_editor_test {
namespace fs = std::filesystem;

namespace {

std::string Text(const image_fixtures::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

std::string Gif(int width, int height) {
  image_fixtures::GifSpec recipe;
  recipe.width = width;
  recipe.height = height;
  // The frame has a size of its own besides the image's, so both are set to make it fill the
  // picture.
  recipe.frames[0].width = width;
  recipe.frames[0].height = height;
  return Text(image_fixtures::MakeGif(recipe));
}

std::string Jpeg(int width, int height) {
  image_fixtures::JpegSpec recipe;
  recipe.width = width;
  recipe.height = height;
  return Text(image_fixtures::MakeJpeg(recipe));
}

ImageEditorTest::ImageEditorTest() {
  com::CallServerRegistration(TINCTORIA_COLORIZER_LIBRARY, "the Colorizer", false);
  // The value is copied before setenv, which may overwrite the text that getenv points to. The
  // flag tells a variable that was not set from one that was empty.
  if (const char* tmp = std::getenv("TMP")) {
    m_previousTmp = tmp;
    m_hadTmp = true;
  }
  ::setenv("TMP", kTemp, 1);
  fs::create_directories(Native(kTemp));
  fs::create_directories(Native(kWeb) / "images");
}

ImageEditorTest::~ImageEditorTest() {
  // Globals outlive the test, so they are cleared here, before the members holding the running
  // FrontPage are destroyed.
  modFPOLE::g_FPApp = nullptr;
  modFPOLE::g_ExplorerProgId.clear();
  if (m_hadTmp)
    ::setenv("TMP", m_previousTmp.c_str(), 1);
  else
    ::unsetenv("TMP");
}

fs::path ImageEditorTest::Native(const std::string& windowsPath) const { return win::NativePath(windowsPath); }

void ImageEditorTest::Put(const std::string& windowsPath, const std::string& bytes) const {
  test_support::WriteNativeFile(Native(windowsPath), bytes);
}

std::string ImageEditorTest::Read(const std::string& windowsPath) const {
  return test_support::ReadNativeFile(Native(windowsPath));
}

bool ImageEditorTest::Exists(const std::string& windowsPath) const { return fs::exists(Native(windowsPath)); }

std::vector<std::string> ImageEditorTest::TempContents() const {
  std::vector<std::string> names;
  const fs::path root = Native(kTemp);
  for (const auto& entry : fs::recursive_directory_iterator(root))
    names.push_back(fs::relative(entry.path(), root).generic_string());
  // Directory iteration has no fixed order, so the names are sorted to let tests compare whole
  // lists.
  std::sort(names.begin(), names.end());
  return names;
}

fp::RunningFrontPage& ImageEditorTest::StartFrontPage() {
  m_frontPage = std::make_unique<fp::RunningFrontPage>(fp::Generation::FrontPage2003, fp::Installation{});
  m_frontPage->OpenWeb(kWeb);
  modFPOLE::g_FPApp = m_frontPage->App();
  // Needs the version from g_FPApp, so it comes after the assignment.
  modFPOLE::SetExplorerProgId(modFPOLE::g_FPApp->Version());
  return *m_frontPage;
}

}  // namespace image_editor_test
