/*
 * Runs the theme window inside a prefix that the setup program has filled, with FrontPage running
 * and the sample web open. SetUp builds this in a fixed order: the temporary folder, the setup
 * program, FrontPage and the global pointer to it, and last the log tap. A test then calls Show,
 * acts on the window and compares files, prompts or log lines. The tap is a plain function, so its
 * lines collect in one file-wide list that SetUp empties and TakeLog hands out.
 */
#include "theme_window_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "com/create_object.h"
#include "help/frmAbout.h"
#include "help/frmQuickReference.h"
#include "run_program.h"
#include "shared/diagnostic_log.h"
#include "shared/settings.h"
#include "theme_store/modFPOLE.h"
#include "win/files.h"
#include "win/paths.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_log;

void CollectLogLine(const std::string& message) { g_log.push_back(message); }

}  // namespace

void ThemeWindowTest::SetUp() {
  fs::create_directories(m_prefix.DriveC() / "tmp");
  ::setenv("TMP", kTemp, 1);
  const fs::path work = m_prefix.Folder() / "setup";
  fs::create_directories(work);
  const test_support::ProgramOutcome setup = test_support::RunProgram(
      TINCTORIA_SETUP_EXECUTABLE, {"--samples", TINCTORIA_SAMPLES_FOLDER, "--colorizer", TINCTORIA_COLORIZER}, work);
  // A failure here leaves SetUp early, yet GoogleTest still runs TearDown, which therefore asks
  // whether the window is loaded at all.
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
  m_frontPage = std::make_unique<fp::RunningFrontPage>(fp::Generation::FrontPage2003);
  m_frontPage->OpenWeb(kWeb);
  modFPOLE::g_FPApp = m_frontPage->App();
  g_log.clear();
  modSharedCode::SetLogTap(&CollectLogLine);
}

void ThemeWindowTest::TearDown() {
  if (m_window.IsLoaded()) {
    // The No has to be queued before Unload, because nobody is there to answer a question about
    // the changed theme.
    if (m_window.ThemeModified) m_ui.AnswerMsgBox(forms::vbNo);
    m_window.Unload();
  }
  modSharedCode::SetLogTap(nullptr);
  modSharedCode::g_LogMode = 0;
  modFPOLE::g_FPApp = nullptr;
  ::unsetenv("TMP");
}

void ThemeWindowTest::Show() {
  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Splash", m_splash ? "1" : "0");
  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "QuickReference", m_quickReference ? "1" : "0");
  // The players are queued before the window is shown, since the boxes open during Show and would
  // otherwise find no one to close them.
  if (m_splash) m_ui.PlayModal<frmAbout>([](frmAbout& box) { box.btnOK.UserClick(); });
  if (m_quickReference) m_ui.PlayModal<frmQuickReference>([](frmQuickReference& card) { card.btnOK.UserClick(); });
  m_window.Show();
}

void ThemeWindowTest::Close() { m_window.cmdCancel.UserClick(); }

int ThemeWindowTest::Row(const std::string& key) const {
  for (int i = 0; i < m_window.RowCount(); ++i)
    if (m_window.RowKey(i) == key) return i;
  ADD_FAILURE() << "no row " << key;
  // ADD_FAILURE does not end the test, so the caller goes on with -1 as its row.
  return -1;
}

std::vector<std::string> ThemeWindowTest::TickedKeys() const {
  std::vector<std::string> keys;
  for (int i = 0; i < m_window.RowCount(); ++i)
    if (m_window.RowTicked(i)) keys.push_back(m_window.RowKey(i));
  return keys;
}

std::string ThemeWindowTest::CacheFile(const std::string& fileName) const {
  return std::string(kCache) + m_window.ThemeName + "\\" + fileName;
}

std::string ThemeWindowTest::WorkFile(const std::string& fileName) const {
  return std::string(kTemp) + "Tinctoria\\" + m_window.ThemeName + "\\" + fileName;
}

std::string ThemeWindowTest::ReadFile(const std::string& windowsPath) const {
  return test_support::ReadNativeFile(win::NativePath(windowsPath));
}

std::string ThemeWindowTest::Expected(const std::string& fileName, const std::vector<Tone>& steps, int quality) const {
  const std::string target = std::string(kTemp) + "expected-" + fileName;
  const com::ComPtr<IColorizer> colorizer = com::CreateObjectAs<IColorizer>(kColorizerProgId);
  colorizer->SourceFile(CacheFile(fileName));
  colorizer->DestinationFile(target);
  colorizer->AuxiliaryValue1(0.0);
  colorizer->AuxiliaryValue2(0.0);
  if (quality > 0) colorizer->JpegQuality(static_cast<std::int16_t>(quality));
  for (const Tone& tone : steps) {
    colorizer->Hue(tone.hue);
    colorizer->Saturation(tone.saturation / 100.0);
    colorizer->Brightness(tone.brightness / 100.0);
    colorizer->Colorize();
    // From the second step on the target is also the source, so each tone works on the result of
    // the one before.
    colorizer->SourceFile(target);
  }
  return ReadFile(target);
}

void ThemeWindowTest::Drag(forms::Slider& slider, int value) {
  const int from = slider.Value();
  // Multiplying before dividing makes the last step land exactly on the value: from 100 to 50 the
  // stops are 88, 75, 63 and 50.
  for (int step = 1; step <= 4; ++step) slider.UserScrollTo(from + (value - from) * step / 4);
  slider.UserRelease();
}

std::vector<std::string> ThemeWindowTest::TakeLog() {
  std::vector<std::string> lines = std::move(g_log);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  g_log.clear();
  return lines;
}

int ThemeWindowTest::CountLog(const std::string& line) const {
  return static_cast<int>(std::count(g_log.begin(), g_log.end(), line));
}

std::vector<std::string> ThemeWindowTest::Prompts() const {
  std::vector<std::string> prompts;
  for (const auto& record : m_ui.MessageBoxes()) prompts.push_back(record.request.prompt);
  return prompts;
}
