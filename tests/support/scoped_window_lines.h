#pragma once
// The session player's window lines are one registry for the whole process, so a case that
// registers lines would leave them to every case after it in the same test program. A
// ScopedWindowLines gives each form it kept the lines it had back when it goes:
//
//   test_support::ScopedWindowLines m_windowLines;             // a fixture's first member
//   m_windowLines.Register("frmDialog", {{"number", ...}});    // for this case alone
//
//   test_support::ScopedWindowLines m_windowLines{{"frmImageTinctoria", "frmWebOpen"}};
//   ImageTinctoriaScript::Register();                          // the real lines, for this case
//
// Header only: just the tests that link the session player use it.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "session_player/window_lines.h"

namespace test_support {

class ScopedWindowLines {
 public:
  ScopedWindowLines() = default;
  // Keeps what the forms have now, for whatever the case registers for them after.
  explicit ScopedWindowLines(const std::vector<std::string>& formNames) {
    for (const std::string& formName : formNames) Keep(formName);
  }
  ~ScopedWindowLines() {
    for (auto& [formName, lines] : m_kept) session_player::RegisterWindowLines(formName, std::move(lines));
  }
  ScopedWindowLines(const ScopedWindowLines&) = delete;
  ScopedWindowLines& operator=(const ScopedWindowLines&) = delete;

  void Register(const std::string& formName, std::vector<session_player::WindowLine> lines) {
    Keep(formName);
    session_player::RegisterWindowLines(formName, std::move(lines));
  }

 private:
  // Only the first time: what the form had before the case began is what it gets back.
  void Keep(const std::string& formName) {
    if (std::none_of(m_kept.begin(), m_kept.end(), [&](const auto& kept) { return kept.first == formName; }))
      m_kept.emplace_back(formName, session_player::WindowLinesOf(formName));
  }

  std::vector<std::pair<std::string, std::vector<session_player::WindowLine>>> m_kept;
};

}  // namespace test_support
