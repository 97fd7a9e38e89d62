#include "gui/widget_snapshot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QSaveFile>
#include <QString>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>

#include "gui/web_browser_binding.h"

namespace gui {
namespace {

constexpr int kPageLimitMilliseconds = 30000;
constexpr int kPollMilliseconds = 20;

// True once the page's pictures are decoded and the browser has begun two frames since, so that
// one frame showing them has been drawn. Run in a world of its own, out of the page scripts'
// sight; a page loaded again starts over in a new window.
constexpr char kPaintedScript[] = R"(
if (window.tinctoriaPainted === undefined) {
  window.tinctoriaPainted = false;
  Promise.all(Array.from(document.images, image => image.decode().catch(() => {}))).then(() =>
      requestAnimationFrame(() => requestAnimationFrame(() => { window.tinctoriaPainted = true; })));
}
window.tinctoriaPainted;
)";

void RunEventsUntil(const QDeadlineTimer& deadline, const std::function<bool()>& done) {
  while (!deadline.hasExpired() && !done())
    QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMilliseconds);
}

// A hidden view, or one that was sent nowhere, draws no frames.
bool ShowsAPage(const QWebEngineView& view) { return view.isVisible() && !view.url().isEmpty(); }

// Asks the page whether it has been painted until it says so or the time is up.
void WaitForPaint(QWebEngineView& view, const QDeadlineTimer& deadline) {
  struct Answer {
    bool given = false;
    bool painted = false;
  };
  while (!deadline.hasExpired()) {
    // Shared, as an answer the deadline cut short comes after this wait is over.
    auto answer = std::make_shared<Answer>();
    view.page()->runJavaScript(QString::fromLatin1(kPaintedScript), QWebEngineScript::ApplicationWorld,
                               [answer](const QVariant& result) {
                                 answer->painted = result.toBool();
                                 answer->given = true;
                               });
    RunEventsUntil(deadline, [&answer] { return answer->given; });
    if (answer->painted || !answer->given) return;
    RunEventsUntil(QDeadlineTimer(kPollMilliseconds), [] { return false; });
  }
}

}  // namespace

bool SaveWidgetPng(QWidget& widget, const std::string& nativePath) {
  // Pending layout and paint events must run first, or the grab shows a half-built window.
  QCoreApplication::processEvents();
  // A web view shows its page only once the browser has loaded and painted it.
  const QList<QWebEngineView*> views = widget.findChildren<QWebEngineView*>();
  if (!views.isEmpty()) {
    const QDeadlineTimer deadline(kPageLimitMilliseconds);
    RunEventsUntil(deadline, [&views] {
      return std::none_of(views.begin(), views.end(), [](QWebEngineView* view) { return PageLoadPending(*view); });
    });
    for (QWebEngineView* view : views)
      if (ShowsAPage(*view)) WaitForPaint(*view, deadline);
    // The frame drawn reaches the view through the event loop.
    QCoreApplication::processEvents();
  }
  const QPixmap pixmap = widget.grab();
  if (pixmap.isNull()) return false;
  // Written beside the file and renamed over it once whole.
  QSaveFile file(QString::fromStdString(nativePath));
  return file.open(QIODevice::WriteOnly) && pixmap.save(&file, "PNG") && file.commit();
}

}  // namespace gui
