#include "host_picture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QWebEngineView>

#include "forms/form.h"
#include "forms/web_browser.h"
#include "gui/qt_toolkit.h"
#include "host_window.h"

namespace fphost {
namespace {

void Settle(int milliseconds) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// A popup menu is a window of its own, which the main window's grab leaves out.
void DrawOpenMenus(QMainWindow& host, QImage& picture) {
  QPainter painter(&picture);
  const QPoint origin = host.mapToGlobal(QPoint(0, 0));
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* menu = qobject_cast<QMenu*>(widget);
    if (!menu || !menu->isVisible()) continue;
    painter.drawPixmap(menu->mapToGlobal(QPoint(0, 0)) - origin, menu->grab());
  }
}

// Offscreen windows have no frame: a plain one with the caption, so the window reads as one.
QImage Framed(const QImage& client, const QString& caption) {
  constexpr int kTitle = 24;
  constexpr int kBorder = 2;
  QImage framed(client.width() + 2 * kBorder, client.height() + kTitle + kBorder, QImage::Format_RGB32);
  framed.fill(QColor(0x2B, 0x4C, 0x7E));
  QPainter painter(&framed);
  painter.drawImage(kBorder, kTitle, client);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(8, 0, framed.width() - 16, kTitle), Qt::AlignVCenter | Qt::AlignLeft, caption);
  return framed;
}

// The tool window is played headless; for its picture its controls are bound to Qt widgets for a
// moment, as they stand, and its preview pages are given the time to load.
QImage ToolWindowPicture(forms::Form& form) {
  gui::QtToolkit pictures;
  pictures.LoadForm(form);
  QWidget* window = pictures.WindowOf(form);
  if (!window) return {};
  // The browsers went to their pages before there were widgets to show them.
  for (forms::Control* control : form.Controls())
    if (auto* browser = dynamic_cast<forms::WebBrowser*>(control); browser && !browser->LocationURL().empty())
      pictures.Navigate(*browser);
  window->show();
  constexpr int kLongestWaitMs = 20000;
  QElapsedTimer waited;
  waited.start();
  const auto loading = [window] {
    for (QWebEngineView* view : window->findChildren<QWebEngineView*>())
      if (view->page()->isLoading()) return true;
    return false;
  };
  while (loading() && waited.elapsed() < kLongestWaitMs) QApplication::processEvents(QEventLoop::AllEvents, 50);
  // Pictures come in after the page: give them a moment to be painted.
  Settle(1500);
  const QImage client = window->grab().toImage();
  pictures.UnloadForm(form);
  return Framed(client, QString::fromStdString(form.Caption()));
}

}  // namespace

bool SaveHostPicture(HostWindow& host, forms::Form* toolWindow, const std::string& nativePath) {
  QApplication::processEvents();
  QImage picture = host.grab().toImage().convertToFormat(QImage::Format_RGB32);
  DrawOpenMenus(host, picture);
  if (toolWindow) {
    const QImage tool = ToolWindowPicture(*toolWindow);
    // The host's picture grows to hold a tool window larger than itself.
    QImage canvas(picture.size().expandedTo(tool.size()), QImage::Format_RGB32);
    canvas.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&canvas);
    painter.drawImage(0, 0, picture);
    painter.drawImage((canvas.width() - tool.width()) / 2, (canvas.height() - tool.height()) / 2, tool);
    painter.end();
    picture = canvas;
  }
  return !picture.isNull() && picture.save(QString::fromStdString(nativePath), "PNG");
}

}  // namespace fphost
