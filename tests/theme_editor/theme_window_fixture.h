#pragma once
// A ready prefix (as tinctoria-setup makes it: FrontPage 2003 with the sample themes, the sample
// web whose pages use them, its theme cache and the Colorizer), FrontPage running with the web
// open, and the theme window ready to be shown. The log's lines are collected, whatever the mode.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colorizer/colorizer_interface.h"
#include "forms/headless_toolkit.h"
#include "frontpage/running_frontpage.h"
#include "scoped_prefix.h"
#include "theme_editor/frmThemeTinctoria.h"

class ThemeWindowTest : public testing::Test {
 public:
  // One step of an element's history, as the sliders give it.
  struct Tone {
    int brightness = 100;
    int saturation = 100;
    int hue = 0;
  };

 protected:
  static constexpr const char* kWeb = "C:\\Documents and Settings\\user\\My Documents\\My Webs\\Sample";
  static constexpr const char* kCache =
      "C:\\Documents and Settings\\user\\Local Settings\\Temporary Internet Files\\FrontPageTempDir\\mstheme\\";
  static constexpr const char* kTemp = "C:\\tmp\\";

  void SetUp() override;
  void TearDown() override;

  // Shows the window as FrontPage's command does; the splash and the quick reference card are
  // switched off unless a test asks for them.
  void Show();
  // The window is closed by its Close button.
  void Close();

  int Row(const std::string& key) const;
  std::vector<std::string> TickedKeys() const;
  // FrontPage's copy and the window's working copy of a file of the open theme.
  std::string CacheFile(const std::string& fileName) const;
  std::string WorkFile(const std::string& fileName) const;
  std::string ReadFile(const std::string& windowsPath) const;
  // What the Colorizer itself makes of FrontPage's copy of `fileName` through these steps, as
  // one instance run in a chain (quality 0: its default).
  std::string Expected(const std::string& fileName, const std::vector<Tone>& steps, int quality = 0) const;

  // A slider dragged through a few positions to `value` and let go.
  static void Drag(forms::Slider& slider, int value);
  // The log lines since the last call.
  std::vector<std::string> TakeLog();
  int CountLog(const std::string& line) const;
  // The prompts of the message boxes shown so far.
  std::vector<std::string> Prompts() const;

  test_support::ScopedPrefix m_prefix;
  forms::HeadlessToolkit m_ui;
  std::unique_ptr<fp::RunningFrontPage> m_frontPage;
  frmThemeTinctoria m_window;
  bool m_splash = false;
  bool m_quickReference = false;
};
