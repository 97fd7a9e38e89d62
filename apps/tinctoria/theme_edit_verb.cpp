#include "theme_edit_verb.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "argument_paths.h"
#include "colorize_verb.h"
#include "frontpage/running_frontpage.h"
#include "screen_toolkit.h"
#include "session_player/player.h"
#include "slider_lines.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "theme_store/SaveAsScript.h"
#include "theme_store/frmSaveAs.h"
#include "theme_store/modFPOLE.h"
#include "win/files.h"
#include "win/vb_error.h"

namespace tinctoria_cli {
namespace {

using session_player::Action;
using session_player::kAnyNumber;
using session_player::Player;
using session_player::ScriptLine;

int Usage(const std::string& problem) {
  std::fprintf(stderr, "tinctoria: %s\nusage: %s\n", problem.c_str(), kThemeEditUsage);
  return kExitUsage;
}

// The window's actions, for the session player.
class ThemeSession {
 public:
  ThemeSession(Player& player, frmThemeTinctoria& window) : m_player(player), m_window(window) {}

  void Register() {
    Add({"theme", 1, kAnyNumber, {}, [this](const ScriptLine& line) { PickTheme(line); }});
    Add({"select", 1, 1,
         [](const ScriptLine& line) {
           const std::string& which = line.words[1];
           return which == "all" || which == "none" || which == "active" || which == "normal"
                      ? ""
                      : "\"select\" takes all, none, active or normal";
         },
         [this](const ScriptLine& line) { SelectButton(line.words[1]).UserClick(); }});
    for (const char* verb : {"tick", "untick"})
      Add({verb, 1, 1, {}, [this](const ScriptLine& line) { Tick(line, line.words[0] == "tick"); }});
    for (const char* name : {"brightness", "saturation", "hue"}) {
      Add({name, 1, 1, [](const ScriptLine& line) { return CheckSliderValue(line.words[0], line.words[1]); },
           [this](const ScriptLine& line) { DragSlider(Slider(line.words[0]), std::stoi(line.words[1]), true); }});
    }
    Add({"drag", 2, 2,
         [](const ScriptLine& line) {
           return IsSlider(line.words[1]) ? CheckSliderValue(line.words[1], line.words[2])
                                          : "\"drag\" takes brightness, saturation or hue";
         },
         [this](const ScriptLine& line) { DragSlider(Slider(line.words[1]), std::stoi(line.words[2]), false); }});
    for (const auto& [verb, button] : {std::pair{"undo", &m_window.cmdUndo},
                                       {"redo", &m_window.cmdRedo},
                                       {"reset", &m_window.cmdReset},
                                       {"save", &m_window.cmdSave},
                                       {"save-as", &m_window.cmdSaveAs},
                                       {"about", &m_window.btnAbout},
                                       {"help", &m_window.btnHelp},
                                       {"close", &m_window.cmdCancel}}) {
      Add({verb, 0, 0, {}, [button](const ScriptLine&) { button->UserClick(); }});
    }
    for (const SaveAsScript::Verb& verb : SaveAsScript::Verbs()) {
      m_player.AddWindowAction(
          {"frmSaveAs", verb.word, verb.arguments, verb.arguments ? kAnyNumber : 0,
           [](const ScriptLine& line) { return SaveAsScript::CheckLine(line.words.front(), line.Rest(1)); },
           [](forms::Form& form, const ScriptLine& line) {
             return SaveAsScript::PlayLine(static_cast<frmSaveAs&>(form), line.words.front(), line.Rest(1));
           }});
    }
    Add({"export", 1, kAnyNumber, {}, [this](const ScriptLine& line) { Export(line); }});
    Add({"state", 0, 0, {}, [this](const ScriptLine&) { PrintState(); }});
  }

 private:
  void Add(Action action) { m_player.AddAction(std::move(action)); }

  forms::Slider& Slider(const std::string& name) {
    if (name == "brightness") return m_window.sldBrightness;
    if (name == "saturation") return m_window.sldSaturation;
    return m_window.sldHue;
  }

  forms::CommandButton& SelectButton(const std::string& which) {
    if (which == "all") return m_window.cmdSelectAll;
    if (which == "none") return m_window.cmdSelectNone;
    if (which == "active") return m_window.cmdSelectActive;
    return m_window.cmdSelectNormal;
  }

  void RequireOpen(const ScriptLine& line) const {
    if (!m_window.IsLoaded()) Player::Refuse(line, "the window is closed");
  }

  void PickTheme(const ScriptLine& line) {
    RequireOpen(line);
    const std::string label = line.Rest(1);
    for (int i = 0; i < m_window.cmbThemeLabel.ListCount(); ++i) {
      if (m_window.cmbThemeLabel.List(i) != label && m_window.cmbThemeName.List(i) != label) continue;
      m_window.cmbThemeLabel.UserSelect(i);
      return;
    }
    Player::Refuse(line, "the theme list has no \"" + label + "\"");
  }

  void Tick(const ScriptLine& line, bool ticked) {
    RequireOpen(line);
    for (int row = 0; row < m_window.RowCount(); ++row) {
      if (m_window.RowKey(row) != line.words[1]) continue;
      if (m_window.RowTicked(row) == ticked)
        Player::Refuse(line, line.words[1] + " is " + (ticked ? "ticked" : "unticked") + " already");
      m_window.lstImageNames.UserToggleCheck(row);
      return;
    }
    Player::Refuse(line, "the theme has no element " + line.words[1]);
  }

  void Export(const ScriptLine& line) {
    RequireOpen(line);
    if (m_window.RowCount() == 0 || !win::FolderExists(m_window.WorkFolder))
      Player::Refuse(line, "no theme is open to export");
    std::string target;
    try {
      target = WindowsPathOfArgument(line.Rest(1));
    } catch (const ArgumentError& error) {
      Player::Refuse(line, error.what());
    }
    try {
      win::CopyFolder(m_window.WorkFolder, target);
    } catch (const win::VbError& error) {
      Player::Fail("cannot export the theme into " + line.Rest(1) + ": " + error.Description());
    }
  }

  void PrintState() {
    std::ostream& out = m_player.Out();
    for (int row = 0; row < m_window.RowCount(); ++row) {
      out << m_window.RowKey(row) << '\t' << m_window.RowFileName(row) << '\t' << m_window.RowGroup(row) << '\t'
          << (m_window.RowTicked(row) ? 1 : 0) << '\n';
    }
    out << "undo " << m_window.UndoHistory.StepCount() << "\nredo " << m_window.RedoHistory.StepCount() << "\nmodified "
        << (m_window.ThemeModified ? "yes" : "no") << std::endl;
  }

  Player& m_player;
  frmThemeTinctoria& m_window;
};

int PlayScript(const std::string& script, bool log) {
  std::vector<ScriptLine> lines;
  if (script == "-") {
    lines = session_player::ReadScript(std::cin);
  } else {
    std::ifstream in(script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "tinctoria: cannot read the script %s\n", script.c_str());
      return kExitFailure;
    }
    lines = session_player::ReadScript(in);
  }
  Player player(std::cout, std::cerr);
  if (log) player.CopyLogToStandardError();
  return PlayThemeWindow(player, lines, {});
}

int ShowOnScreen() {
  std::unique_ptr<forms::Toolkit> toolkit;
  try {
    toolkit = LoadScreenToolkit();
  } catch (const std::runtime_error& failure) {
    std::fprintf(stderr, "tinctoria: %s\n", failure.what());
    return kExitFailure;
  }
  frmThemeTinctoria window;
  // Modal, as FrontPage's command shows it; the program ends when the window closes.
  window.Show(forms::vbModal);
  return 0;
}

}  // namespace

int PlayThemeWindow(Player& player, const std::vector<ScriptLine>& lines, const MoreThemeActions& more) {
  frmThemeTinctoria window;
  ThemeSession(player, window).Register();
  if (more) more(player, window);
  const int status = player.Play(
      lines, [&] { window.Show(); }, [&] { window.Unload(); });
  // A run that ended early leaves its working copies as a crash would; they go now.
  if (window.IsLoaded() && !window.TempFolder.empty()) {
    try {
      if (win::FolderExists(window.TempFolder + "Tinctoria")) win::DeleteFolder(window.TempFolder + "Tinctoria");
    } catch (const win::VbError&) {
    }
  }
  return status;
}

int WithWebOpen(const std::string& web, const std::function<int()>& run) {
  std::string webFolder;
  try {
    webFolder = WindowsPathOfArgument(web);
  } catch (const ArgumentError& error) {
    std::fprintf(stderr, "tinctoria: %s\n", error.what());
    return kExitUsage;
  }
  if (!win::FolderExists(webFolder)) {
    std::fprintf(stderr, "tinctoria: there is no web in %s (scripts/setup-prefix makes the sample web)\n", web.c_str());
    return kExitFailure;
  }
  fp::RunningFrontPage frontPage;
  frontPage.OpenWeb(webFolder);
  modFPOLE::g_FPApp = frontPage.App();
  const int status = run();
  modFPOLE::g_FPApp = nullptr;
  return status;
}

int RunThemeEdit(std::span<char* const> arguments) {
  std::string web = kSampleWeb;
  std::string script;
  bool log = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--log") {
      log = true;
    } else if (argument == "--web" || argument == "--script") {
      if (i + 1 == arguments.size()) return Usage(std::string(argument) + " needs a value");
      (argument == "--web" ? web : script) = arguments[++i];
    } else {
      return Usage("unknown argument " + std::string(argument));
    }
  }
  return WithWebOpen(web, [&] { return script.empty() ? ShowOnScreen() : PlayScript(script, log); });
}

}  // namespace tinctoria_cli
