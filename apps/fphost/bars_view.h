#pragma once
// The host's menu bar and toolbars, built from FrontPage's command bars and built again whenever
// a control comes, changes or goes, so that an add-in's items appear and vanish as it connects
// and disconnects. A click on an item is the model's Click; when no holder cancelled the default,
// the host's own command of that id (if it has one) runs after it.

#include <QObject>
#include <functional>
#include <map>
#include <vector>

#include "office/command_bar_model.h"

class QMainWindow;
class QMenu;
class QToolBar;

namespace fphost {

class BarsView final : public QObject, public office::CommandBarObserver {
  Q_OBJECT

 public:
  BarsView(QMainWindow& window, office::CommandBarModel& bars);
  ~BarsView() override;

  // The host's own command behind a control id.
  void SetCommand(int id, std::function<void()> command);
  // Runs after every click, once its handlers have returned (a tool's window has closed).
  void SetAfterClick(std::function<void()> afterClick) { m_afterClick = std::move(afterClick); }

  void ControlAdded(const office::Control& control) override;
  void ControlChanged(const office::Control& control) override;
  void ControlDeleted(const office::Control& control) override;

 private:
  void Rebuild();
  void AddItems(QMenu& menu, const office::ControlContainer& container);
  void Clicked(const std::weak_ptr<office::Control>& control);

  QMainWindow& m_window;
  office::CommandBarModel& m_bars;
  std::map<int, std::function<void()>> m_commands;
  std::function<void()> m_afterClick;
  std::vector<QMenu*> m_menus;
  std::vector<QToolBar*> m_toolbars;
};

}  // namespace fphost
