/*
 * Runs a FrontPage with an open web and points the form at a cache and a temp folder, so a test
 * can write a theme, open it and read back rows and log. Open drives the form and captures the log
 * from stderr; Rows and CountLog then report on that latest opening.
 */
#include "theme_opening_fixture.h"

#include "shared/diagnostic_log.h"
#include "theme_store/modFPOLE.h"
#include "win/paths.h"

namespace fs = std::filesystem;

void ThemeOpeningTest::SetUp() {
  fs::create_directories(Native(kCache));
  fs::create_directories(Native(kTemp));
  fs::create_directories(Native("C:\\web"));
  // The instance and the form below must be given the same cache folder.
  fp::Installation installation;
  installation.themeCacheFolder = kCache;
  m_frontPage = std::make_unique<fp::RunningFrontPage>(fp::Generation::FrontPage2003, installation);
  m_frontPage->OpenWeb("C:\\web");
  modFPOLE::g_FPApp = m_frontPage->App();

  FillElementKeys(m_form.ElementKeys);
  // These tests open themes through OpenTheme alone, without the rest of the theme choice.
  m_form.cmbThemeName.OnClick = nullptr;
  m_form.ThemeCacheFolder = kCache;
  m_form.TempFolder = kTemp;
  modSharedCode::g_LogMode = 2;
}

void ThemeOpeningTest::TearDown() {
  // Both globals outlive the fixture and would carry over into the next test.
  modSharedCode::g_LogMode = 0;
  modFPOLE::g_FPApp = nullptr;
  // An answer left over means an expected message box never appeared.
  EXPECT_TRUE(m_toolkit.UnusedScript().empty());
}

fs::path ThemeOpeningTest::Native(const std::string& windowsPath) const { return win::NativePath(windowsPath); }

void ThemeOpeningTest::PutTheme(const std::string& theme, const std::map<std::string, std::string>& files) const {
  fs::create_directories(Native(kCache + theme));
  for (const auto& [name, bytes] : files) test_support::WriteNativeFile(Native(kCache + theme) / name, bytes);
}

OpenThemeOutcome ThemeOpeningTest::Open(const std::string& theme) {
  // The theme is added even if already listed, so opening one twice gives two entries and the last
  // is selected.
  m_form.cmbThemeName.AddItem(theme);
  m_form.cmbThemeName.SetListIndex(m_form.cmbThemeName.ListCount() - 1);
  testing::internal::CaptureStderr();
  const OpenThemeOutcome outcome = m_form.OpenTheme();
  const std::string output = testing::internal::GetCapturedStderr();
  m_log.clear();
  // Each line reads "[debug] hh:mm:ss message".
  constexpr std::size_t kStamp = std::string_view("[debug] 00:00:00 ").size();
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find('\n', start);
    const std::string line = output.substr(start, end - start);
    // Other output is dropped, while a message's own indentation is kept.
    if (line.starts_with("[debug] ")) m_log.push_back(line.size() >= kStamp ? line.substr(kStamp) : "");
    start = end == std::string::npos ? output.size() : end + 1;
  }
  return outcome;
}

std::vector<ThemeOpeningTest::Row> ThemeOpeningTest::Rows() const {
  // The two lists describe the same rows side by side.
  EXPECT_EQ(m_form.lstImageNames.ListCount(), m_form.lstGifNames.ListCount());
  std::vector<Row> rows;
  for (int i = 0; i < m_form.RowCount(); ++i)
    rows.push_back({m_form.RowKey(i), m_form.RowFileName(i), m_form.RowGroup(i)});
  return rows;
}

int ThemeOpeningTest::CountLog(const std::string& line) const {
  return static_cast<int>(std::count(m_log.begin(), m_log.end(), line));
}

// Rule("body", {{"color", "red"}}) gives a "body {" line, "  color: red;" and "}", each ended by
// CR LF.
std::string Rule(const std::string& selector, const std::vector<std::pair<std::string, std::string>>& declarations) {
  std::string rule = selector + " {\r\n";
  for (const auto& [property, value] : declarations) rule += "  " + property + ": " + value + ";\r\n";
  return rule + "}\r\n";
}
