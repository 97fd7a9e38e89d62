/*
 * Plays a script against the host window by giving the player one action per command.
 * PlayHostScript makes the player and a HostSession, whose Register adds the actions, and then
 * plays the lines between a start step and a quit step. Menu and toolbar commands look up the real
 * Qt actions and trigger them, so a scripted click takes the same path as a person's. The flag
 * m_quit is shared by the actions and makes them refuse to run once the host has quit.
 */
#include "host_script.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <charconv>
#include <iostream>

#include "addin_manager.h"
#include "host_picture.h"
#include "host_window.h"
#include "page_view.h"
#include "session_player/player.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace fphost {
namespace {

using session_player::Action;
using session_player::kAnyNumber;
using session_player::Player;
using session_player::ScriptLine;

// A caption as the user reads it: accelerator marks left out, "&&" an ampersand.
QString Shown(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // Skips the mark and takes the character after it as it is: "&File" gives "File" and "A && B"
    // gives "A & B". A lone mark at the very end is kept.
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

// Walks one menu level per caption. An item without a submenu leaves no actions for the next
// level, so a longer path through it finds nothing. When captions repeat within a level, the last
// one wins.
QAction* FindMenuItem(QMenuBar& bar, const QStringList& path) {
  QList<QAction*> actions = bar.actions();
  QAction* found = nullptr;
  for (const QString& caption : path) {
    found = nullptr;
    for (QAction* action : actions)
      if (!action->isSeparator() && Shown(action->text()) == caption) found = action;
    if (!found) return nullptr;
    actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
  }
  return found;
}

QAction* FindToolbarButton(QMainWindow& window, const QString& bar, const QString& tooltip) {
  for (QToolBar* toolbar : window.findChildren<QToolBar*>()) {
    if (toolbar->windowTitle() != bar) continue;
    for (QAction* action : toolbar->actions())
      if (!action->isSeparator() && action->toolTip() == tooltip) return action;
  }
  return nullptr;
}

// A click as a person makes it: on an item that is there and enabled.
void Click(const ScriptLine& line, QAction* action, const std::string& what) {
  // The lines below rely on Refuse not returning, as action would otherwise be used while null.
  if (!action) Player::Refuse(line, "the host has no " + what + " " + line.Rest(1));
  if (!action->isEnabled()) Player::Refuse(line, "the " + what + " " + line.Rest(1) + " is disabled");
  action->trigger();
}

// A click on a menu's title opens it, and it stays open until the next action.
void OpenMenu(QMenuBar& bar, const QStringList& path) {
  QMenu* parent = nullptr;
  for (qsizetype depth = 1; depth <= path.size(); ++depth) {
    QAction* action = FindMenuItem(bar, path.first(depth));
    if (!parent) {
      bar.setActiveAction(action);
    } else {
      parent->setActiveAction(action);
      action->menu()->popup(parent->mapToGlobal(parent->actionGeometry(action).topRight()));
    }
    parent = action->menu();
  }
}

// Loops because an open submenu and its parent are separate popups.
void CloseOpenMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// Returns the problem, or "" when the word is good. The whole word must be a number that fits an
// int, so "3x", "0" and "+3" are all turned down.
std::string CheckImageNumber(const ScriptLine& line) {
  int number = 0;
  const std::string& word = line.words[1];
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  return error == std::errc() && end == word.data() + word.size() && number >= 1
             ? ""
             : "\"select-image\" takes a number from 1";
}

class HostSession {
 public:
  HostSession(Player& player, HostWindow& host, AddInManager& addIns)
      : m_player(player), m_host(host), m_addIns(addIns) {}

  void Register() {
    Add({"open-web", 1, kAnyNumber, {}, [this](const ScriptLine& line) {
           RequireRunning(line);
           try {
             m_host.OpenWeb(win::WindowsPathFromOutside(line.Rest(1)));
           } catch (const win::VbError& error) {
             Player::Fail("cannot open the web " + line.Rest(1) + ": " + error.Description());
           }
         }});
    Add({"open-page", 1, kAnyNumber, {}, [this](const ScriptLine& line) {
           RequireRunning(line);
           if (!m_host.Web()) Player::Refuse(line, "no web is open");
           try {
             m_host.OpenPage(line.Rest(1));
           } catch (const win::VbError& error) {
             Player::Refuse(line, "the web has no page " + line.Rest(1) + " (" + error.Description() + ")");
           }
         }});
    Add({"select-image", 1, 1, &CheckImageNumber, [this](const ScriptLine& line) {
           RequireRunning(line);
           PageView* page = m_host.ActivePage();
           if (!page) Player::Refuse(line, "no page is open");
           // CheckImageNumber covers the form and range of the word. The script counts images from
           // 1 and SelectImage from 0, so "select-image 1" selects index 0.
           const long number = std::stol(line.words[1]);
           if (!page->SelectImage(number - 1))
             Player::Refuse(line, "the page has " + std::to_string(page->ImageCount()) + " images");
         }});
    Add({"menu", 1, kAnyNumber, {}, [this](const ScriptLine& line) {
           RequireRunning(line);
           const QStringList path = QString::fromStdString(line.Rest(1)).split(u'/');
           QAction* item = FindMenuItem(*m_host.menuBar(), path);
           // An enabled submenu is opened and left open, for a screenshot to show. Anything else
           // goes to Click, which also refuses a missing item or a disabled submenu.
           if (item && item->menu() && item->isEnabled())
             OpenMenu(*m_host.menuBar(), path);
           else
             Click(line, item, "menu item");
         }});
    Add({"toolbar", 1, kAnyNumber,
         [](const ScriptLine& line) {
           return line.Rest(1).find('/') == std::string::npos ? "\"toolbar\" takes BAR/TOOLTIP" : "";
         },
         [this](const ScriptLine& line) {
           RequireRunning(line);
           const std::string path = line.Rest(1);
           // Only the first slash divides the two parts, so a tooltip may contain more:
           // "Pictures/Crop/Trim" means the button "Crop/Trim" on the bar "Pictures".
           const std::size_t slash = path.find('/');
           Click(line,
                 FindToolbarButton(m_host, QString::fromStdString(path.substr(0, slash)),
                                   QString::fromStdString(path.substr(slash + 1))),
                 "toolbar button");
         }});
    Add({"screenshot", 1, kAnyNumber, {}, [this](const ScriptLine& line) {
           // Tests m_quit itself instead of calling RequireRunning, which would close the menus
           // the picture is meant to show.
           if (m_quit) Player::Refuse(line, "the host has quit");
           Screenshot(line, nullptr);
         }});
    // While a tool window is up, the picture shows it over the host.
    m_player.AddLineForEveryWindow(
        {"screenshot", 1, kAnyNumber, {}, [this](Player&, forms::Form& form, const ScriptLine& line) {
           Screenshot(line, &form);
           return std::string();
         }});
    Add({"unload", 1, kAnyNumber, {}, [this](const ScriptLine& line) {
           RequireRunning(line);
           const std::string problem = m_addIns.Unload(Registered(line));
           if (!problem.empty()) Player::Refuse(line, problem);
         }});
    Add({"load", 1, kAnyNumber, {}, [this](const ScriptLine& line) {
           RequireRunning(line);
           AddIn& addIn = Registered(line);
           // Load would return the same text, but it would then be reported through Fail, like an
           // add-in that could not be loaded.
           if (addIn.connected) Player::Refuse(line, addIn.friendlyName + " is loaded already");
           const std::string problem = m_addIns.Load(addIn);
           if (!problem.empty()) Player::Fail(problem);
         }});
    Add({"quit", 0, 0, {}, [this](const ScriptLine& line) {
           RequireRunning(line);
           Quit();
         }});
  }

  // May be called twice, by the script's "quit" and again by the quit step given to Play. The flag
  // is set first, so a call made while the add-ins shut down returns at once. The add-ins are
  // disconnected before the window closes.
  void Quit() {
    if (m_quit) return;
    m_quit = true;
    m_addIns.Shutdown();
    m_host.close();
  }

 private:
  void Add(Action action) { m_player.AddAction(std::move(action)); }
  // Every action but a screenshot is a click elsewhere, which closes an open menu.
  void RequireRunning(const ScriptLine& line) const {
    if (m_quit) Player::Refuse(line, "the host has quit");
    CloseOpenMenus();
  }

  void Screenshot(const ScriptLine& line, forms::Form* toolWindow) {
    m_host.WaitUntilPagesShown();
    if (!SaveHostPicture(m_host, toolWindow, line.Rest(1))) Player::Fail("cannot write the screenshot " + line.Rest(1));
  }

  // The reference points into the manager's own list, so Load and Unload change the entry that the
  // manager keeps.
  AddIn& Registered(const ScriptLine& line) {
    AddIn* addIn = m_addIns.Find(line.Rest(1));
    if (!addIn) Player::Refuse(line, "no add-in " + line.Rest(1) + " is registered");
    return *addIn;
  }

  Player& m_player;
  HostWindow& m_host;
  AddInManager& m_addIns;
  bool m_quit = false;
};

}  // namespace

int PlayHostScript(HostWindow& host, AddInManager& addIns, const std::string& webFolder,
                   const std::vector<ScriptLine>& lines, bool log) {
  Player player(std::cout, std::cerr);
  if (log) player.CopyLogToStandardError();
  HostSession session(player, host, addIns);
  // The actions capture the session's address, so it has to stay in place until Play has returned.
  session.Register();
  const auto start = [&] {
    // The add-ins are connected before the web opens and the window is shown, so they are already
    // running when either happens.
    addIns.Start();
    try {
      host.OpenWeb(webFolder);
    } catch (const win::VbError& error) {
      Player::Fail("cannot open the web " + webFolder + ": " + error.Description());
    }
    host.show();
  };
  return player.Play(lines, start, [&] { session.Quit(); });
}

}  // namespace fphost
