#pragma once
// A prefix with a running stand-in FrontPage that has a web open, a theme cache folder to put
// small themes into, and the theme window ready to open one of them, with the log going to
// the debugger output so that a test can read its lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/headless_toolkit.h"
#include "frontpage/running_frontpage.h"
#include "scoped_prefix.h"
#include "theme_editor/frmThemeTinctoria.h"

class ThemeOpeningTest : public testing::Test {
 public:
  // key, file name and group of every row.
  struct Row {
    std::string key;
    std::string fileName;
    int group = 0;
    friend bool operator==(const Row&, const Row&) = default;
  };

 protected:
  static constexpr const char* kCache = "C:\\cache\\";
  static constexpr const char* kTemp = "C:\\temp\\";

  void SetUp() override;
  void TearDown() override;

  std::filesystem::path Native(const std::string& windowsPath) const;
  // Writes the files of a theme into the theme cache: name -> bytes, names relative to the
  // theme folder ("/" for sub-folders).
  void PutTheme(const std::string& theme, const std::map<std::string, std::string>& files) const;
  // Opens the theme through the window as its theme choice does, and keeps the log lines.
  OpenThemeOutcome Open(const std::string& theme);

  std::vector<Row> Rows() const;
  // How many log lines of the last opening equal `line`.
  int CountLog(const std::string& line) const;

  test_support::ScopedPrefix m_prefix;
  forms::HeadlessToolkit m_toolkit;
  std::unique_ptr<fp::RunningFrontPage> m_frontPage;
  frmThemeTinctoria m_form;
  // The log lines of the last opening, without their time stamps.
  std::vector<std::string> m_log;
};

// A stylesheet rule ".mstheme" (or another selector) declaring `property: value;` pairs.
std::string Rule(const std::string& selector, const std::vector<std::pair<std::string, std::string>>& declarations);
