// fphost: a small FrontPage over webs of the prefix, where the add-ins are used.
//   fphost [--web FOLDER] [--script FILE|-] [--log]
// Opens the web in FOLDER (a Windows or native path; by default the sample web of the prefix).
// On the screen it runs until its window is closed; with --script it plays the script headless
// (host_script.h) and exits with the session player's status.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include <QApplication>

#include "addin_manager.h"
#include "frontpage/running_frontpage.h"
#include "gui/qt_runtime.h"
#include "gui/qt_toolkit.h"
#include "host_registry.h"
#include "host_script.h"
#include "host_window.h"
#include "session_player/script.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace {

constexpr const char* kUsage = "fphost [--web FOLDER] [--script FILE|-] [--log]";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "fphost: %s\nusage: %s\n", problem.c_str(), kUsage);
  return 2;
}

bool ReadLines(const std::string& script, std::vector<session_player::ScriptLine>& lines) {
  if (script == "-") {
    lines = session_player::ReadScript(std::cin);
    return true;
  }
  std::ifstream in(script, std::ios::binary);
  if (!in) return false;
  lines = session_player::ReadScript(in);
  return true;
}

// The host over the web, until its window closes or its script ends.
int RunHost(const std::string& webFolder, const std::vector<session_player::ScriptLine>* lines, bool log) {
  QApplication& application = gui::EnsureApplication();
  fp::RunningFrontPage frontPage;
  fphost::AddInManager addIns(frontPage.App());
  fphost::HostWindow host(frontPage, addIns);
  if (lines) {
    // The add-ins' libraries register their windows' lines as they load, before the script is read:
    // also those of the add-ins left unloaded, which the script may load.
    addIns.Create();
    addIns.LoadLibraries();
    return fphost::PlayHostScript(host, addIns, webFolder, *lines, log);
  }

  gui::QtToolkit toolkit;
  // FrontPage connects its add-ins before it opens the web it was started with.
  addIns.Start();
  try {
    host.OpenWeb(webFolder);
  } catch (const win::VbError& error) {
    std::fprintf(stderr, "fphost: cannot open the web %s: %s\n", webFolder.c_str(), error.Description().c_str());
    return 1;
  }
  host.show();
  const int status = application.exec();
  addIns.Shutdown();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string web;
  std::string script;
  bool log = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--log") {
      log = true;
    } else if (argument == "--web" || argument == "--script") {
      if (i + 1 == argc) return Usage(std::string(argument) + " needs a value");
      (argument == "--web" ? web : script) = argv[++i];
    } else {
      return Usage("unknown argument " + std::string(argument));
    }
  }
  std::vector<session_player::ScriptLine> lines;
  if (!script.empty()) {
    if (!ReadLines(script, lines)) {
      std::fprintf(stderr, "fphost: cannot read the script %s\n", script.c_str());
      return 1;
    }
    // Played headless: the host's window is drawn only for its screenshots.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  const std::string webFolder = web.empty() ? fphost::SampleWebFolder() : win::WindowsPathFromOutside(web);
  if (!win::FolderExists(webFolder)) {
    std::fprintf(stderr, "fphost: there is no web in %s (scripts/setup-prefix makes the sample web)\n",
                 web.empty() ? webFolder.c_str() : web.c_str());
    return 1;
  }

  // The windows are gone before the application: Qt WebEngine must stop before the process exits.
  const int status = RunHost(webFolder, script.empty() ? nullptr : &lines, log);
  gui::EndApplication();
  return status;
}
