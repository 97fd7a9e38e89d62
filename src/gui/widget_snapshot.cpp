#include "gui/widget_snapshot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QSaveFile>
#include <QString>
#include <QWebEngineView>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "gui/web_browser_binding.h"

namespace gui {
namespace {

constexpr int kPageLoadLimitMilliseconds = 30000;
// The browser paints a page that has loaded through its own compositor, a moment later.
constexpr int kPagePaintMilliseconds = 1000;

void RunEventsUntil(const QDeadlineTimer& deadline, const std::function<bool()>& done) {
  while (!deadline.hasExpired() && !done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

}  // namespace

bool SaveWidgetPng(QWidget& widget, const std::string& nativePath) {
  // Pending layout and paint events must run first, or the grab shows a half-built window.
  QCoreApplication::processEvents();
  // A web view shows its page only once the browser has loaded and painted it.
  const QList<QWebEngineView*> views = widget.findChildren<QWebEngineView*>();
  if (!views.isEmpty()) {
    RunEventsUntil(QDeadlineTimer(kPageLoadLimitMilliseconds), [&views] {
      return std::none_of(views.begin(), views.end(), [](QWebEngineView* view) { return PageLoadPending(*view); });
    });
    RunEventsUntil(QDeadlineTimer(kPagePaintMilliseconds), [] { return false; });
  }
  const QPixmap pixmap = widget.grab();
  if (pixmap.isNull()) return false;
  // Written beside the file and renamed over it once whole.
  QSaveFile file(QString::fromStdString(nativePath));
  return file.open(QIODevice::WriteOnly) && pixmap.save(&file, "PNG") && file.commit();
}

}  // namespace gui
