#pragma once
// A prefix for the image editor: the Colorizer registered, TMP at C:\Temp, a web at C:\Web
// that a stand-in FrontPage can open, and small images made by the reference encoders.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frontpage/running_frontpage.h"
#include "scoped_prefix.h"

namespace image_editor_test {

inline constexpr const char* kTemp = "C:\\Temp\\";
inline constexpr const char* kWeb = "C:\\Web";
inline constexpr const char* kWebAddress = "file:///C:/Web";

std::string Gif(int width = 4, int height = 4);
std::string Jpeg(int width = 32, int height = 24);

class ImageEditorTest : public testing::Test {
 protected:
  ImageEditorTest();
  ~ImageEditorTest() override;

  std::filesystem::path Native(const std::string& windowsPath) const;
  void Put(const std::string& windowsPath, const std::string& bytes) const;
  std::string Read(const std::string& windowsPath) const;
  bool Exists(const std::string& windowsPath) const;
  // Whatever lies in the temporary folder, names relative to it, "/"-separated, sorted.
  std::vector<std::string> TempContents() const;
  // A FrontPage 2003 with the web at C:\Web open, set as g_FPApp with its automation server.
  fp::RunningFrontPage& StartFrontPage();

  test_support::ScopedPrefix m_prefix;
  std::unique_ptr<fp::RunningFrontPage> m_frontPage;

 private:
  std::string m_previousTmp;
  bool m_hadTmp = false;
};

}  // namespace image_editor_test
