/*
 * Builds Qt menus and toolbars from the command bar model and sends clicks back to it. As an
 * observer of the model it discards and rebuilds everything on each change, so no Qt item has to
 * be matched to a control afterwards. Each action holds its control weakly and ends in Clicked,
 * which runs the model's handlers, then the host's command for that id unless they cancelled it,
 * then the after-click callback.
 */
#include "bars_view.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>

#include "gui/picture_image.h"

namespace fphost {
namespace {

QString CaptionText(const std::string& caption) { return QString::fromStdString(caption); }

// Office shows a button's caption as its tooltip when it has none of its own.
QString TooltipOf(const office::Control& control) {
  if (!control.TooltipText().empty()) return QString::fromStdString(control.TooltipText());
  QString caption = CaptionText(control.Caption());
  // A doubled mark is parked as \x01 while the single ones are removed. "Find && &Replace" becomes
  // "Find \x01 &Replace", then "Find \x01 Replace", and ends as "Find & Replace".
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(u'&');
  caption.replace(u'\x01', u'&');
  return caption;
}

QIcon FaceOf(const office::Control& control) {
  if (!control.Face()) return {};
  return QIcon(QPixmap::fromImage(gui::ToQImage(*control.Face())));
}

// FrontPage's own buttons have faces of their own; here a button without one shows the first
// letters of its name, so that a toolbar stays as narrow as FrontPage's.
QIcon LetteredFace(const QString& name) {
  QPixmap face(20, 20);
  face.fill(Qt::transparent);
  QPainter painter(&face);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0x40, 0x60, 0x90));
  painter.setBrush(QColor(0xE8, 0xEE, 0xF8));
  painter.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 3, 3);
  QFont font = painter.font();
  font.setPixelSize(10);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, name.left(2));
  return QIcon(face);
}

}  // namespace

BarsView::BarsView(QMainWindow& window, office::CommandBarModel& bars) : m_window(window), m_bars(bars) {
  m_bars.AddObserver(*this);
  Rebuild();
}

BarsView::~BarsView() { m_bars.RemoveObserver(*this); }

// Commands are kept by control id rather than by action, so they survive each Rebuild. Setting an
// id again replaces its command.
void BarsView::SetCommand(int id, std::function<void()> command) { m_commands[id] = std::move(command); }

void BarsView::ControlAdded(const office::Control&) { Rebuild(); }
void BarsView::ControlChanged(const office::Control&) { Rebuild(); }
void BarsView::ControlDeleted(const office::Control&) { Rebuild(); }

void BarsView::Rebuild() {
  // The menus being replaced may be the ones whose click is still running.
  m_window.menuBar()->clear();
  // deleteLater leaves the objects alive until control is back in the event loop. Deleting them
  // here would destroy a menu or toolbar whose own signal led to this rebuild.
  for (QMenu* menu : m_menus) menu->deleteLater();
  for (QToolBar* toolbar : m_toolbars) {
    m_window.removeToolBar(toolbar);
    toolbar->deleteLater();
  }
  m_menus.clear();
  m_toolbars.clear();

  for (const std::shared_ptr<office::Bar>& bar : m_bars.Bars()) {
    // The active menu bar fills the window's menu bar and is not also made a toolbar. Only its
    // popups are shown; other controls placed directly on it are left out.
    if (bar.get() == m_bars.ActiveMenuBar()) {
      for (const std::shared_ptr<office::Control>& control : bar->Controls()) {
        if (!control->IsPopup()) continue;
        auto* menu = new QMenu(CaptionText(control->Caption()), m_window.menuBar());
        m_menus.push_back(menu);
        AddItems(*menu, *control);
        m_window.menuBar()->addMenu(menu);
      }
      continue;
    }
    if (bar->Type() != office::msoBarTypeNormal) continue;
    auto* toolbar = new QToolBar(QString::fromStdString(bar->Name()), &m_window);
    toolbar->setObjectName(QString::fromStdString(bar->Name()));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolbars.push_back(toolbar);
    for (const std::shared_ptr<office::Control>& control : bar->Controls()) {
      if (control->BeginGroup()) toolbar->addSeparator();
      const QIcon face = FaceOf(*control);
      QAction* action =
          toolbar->addAction(face.isNull() ? LetteredFace(TooltipOf(*control)) : face, TooltipOf(*control));
      action->setToolTip(TooltipOf(*control));
      // A weak reference, so that a leftover action does not keep a control alive after the model
      // has let go of it.
      const std::weak_ptr<office::Control> held = control;
      connect(action, &QAction::triggered, this, [this, held] { Clicked(held); });
    }
    // FrontPage docks its Pictures toolbar at the foot of the window.
    m_window.addToolBar(bar->Name() == "Pictures" ? Qt::BottomToolBarArea : Qt::TopToolBarArea, toolbar);
  }
}

// Calls itself for each popup, so submenus may nest to any depth.
void BarsView::AddItems(QMenu& menu, const office::ControlContainer& container) {
  for (const std::shared_ptr<office::Control>& control : container.Controls()) {
    if (control->BeginGroup()) menu.addSeparator();
    if (control->IsPopup()) {
      QMenu* sub = menu.addMenu(CaptionText(control->Caption()));
      AddItems(*sub, *control);
      continue;
    }
    QAction* action = menu.addAction(FaceOf(*control), CaptionText(control->Caption()));
    const std::weak_ptr<office::Control> held = control;
    connect(action, &QAction::triggered, this, [this, held] { Clicked(held); });
  }
}

void BarsView::Clicked(const std::weak_ptr<office::Control>& held) {
  // The shared reference keeps the control alive while its handlers run, since one of them may
  // delete it and its id is still read afterwards. A control already gone or deleted ends the
  // click here, without the after-click callback.
  const std::shared_ptr<office::Control> control = held.lock();
  if (!control || control->Deleted()) return;
  const bool cancelled = m_bars.Click(*control);
  if (!cancelled) {
    const auto command = m_commands.find(control->Id());
    if (command != m_commands.end()) command->second();
  }
  // Runs for a cancelled click as well, because the handlers have run in that case too.
  if (m_afterClick) m_afterClick();
}

}  // namespace fphost
