#include "forms/toolkit.h"

#include <cstdio>
#include <cstdlib>

#include "forms/headless_toolkit.h"
#include "win/shell.h"

namespace forms {

namespace {

Toolkit* g_toolkit = nullptr;

[[noreturn]] void PrintAndAbort(const std::string& reason) {
  std::fprintf(stderr, "forms: unexpected: %s\n", reason.c_str());
  std::fflush(stderr);
  std::abort();
}

UnexpectedHandler g_unexpected = PrintAndAbort;

}  // namespace

Toolkit* InstallToolkit(Toolkit* toolkit) {
  Toolkit* previous = g_toolkit;
  g_toolkit = toolkit;
  return previous;
}

Toolkit& CurrentToolkit() {
  // Without a display and without a script, every dialog is unexpected: the headless toolkit
  // with nothing queued says so loudly.
  // It lives for the whole process, so that no form outlives it at exit, and it must not take
  // the place of a toolkit installed before it was first needed.
  static Toolkit* const fallback = [] {
    Toolkit* installed = g_toolkit;
    Toolkit* headless = new HeadlessToolkit();
    InstallToolkit(installed);
    return headless;
  }();
  return g_toolkit ? *g_toolkit : *fallback;
}

UnexpectedHandler SetUnexpectedHandler(UnexpectedHandler handler) {
  UnexpectedHandler previous = g_unexpected;
  g_unexpected = handler ? handler : PrintAndAbort;
  return previous;
}

void FailUnexpected(const std::string& reason) {
  g_unexpected(reason);
  PrintAndAbort(reason);
}

void Toolkit::ShowHelp(const std::string& helpFile) {
  // Quoted, so that a folder with blanks ("C:\Program Files\...") stays one argument.
  const std::string command = "Winhlp32.exe \"" + helpFile + "\"";
  win::WinExec(command.c_str(), win::SW_SHOWNORMAL);
}

void ShowHelpFile(const std::string& helpFile) { CurrentToolkit().ShowHelp(helpFile); }

Control* GetCapture() { return CurrentToolkit().MouseCapture(); }
void SetCapture(Control& control) { CurrentToolkit().SetMouseCapture(&control); }
void ReleaseCapture() { CurrentToolkit().SetMouseCapture(nullptr); }

}  // namespace forms
