#include "gui/web_browser_binding.h"

#include <QRegularExpression>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "forms/constants.h"
#include "gui/bindings.h"
#include "gui/qt_runtime.h"
#include "win/paths.h"

namespace gui {

QUrl BrowserUrl(const std::string& location) {
  const QString text = QString::fromStdString(location);
  // Two letters at least, so that "C:" reads as a drive rather than a scheme.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  if (scheme.match(text).hasMatch()) return QUrl(text);
  return QUrl::fromLocalFile(QString::fromStdString(win::NativePath(location).string()));
}

namespace {

// On the view, so that whoever holds only the widget (a picture of the window) can wait for it.
constexpr const char* kPendingPage = "tinctoriaPendingPage";

void SetPendingPage(QWebEngineView& view, const QUrl& url) { view.setProperty(kPendingPage, url); }

}  // namespace

bool PageLoadPending(const QWebEngineView& view) { return view.property(kPendingPage).toUrl().isValid(); }

WebBrowserBinding::WebBrowserBinding(forms::WebBrowser& browser, QWebEngineView* view, FormWindow& window)
    : ControlBinding(browser, view, window), m_browser(browser), m_view(view) {
  connect(m_view->page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    // The end of the load last asked for, not of one it replaced.
    if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus &&
        info.url() == m_view->property(kPendingPage).toUrl())
      SetPendingPage(*m_view, QUrl());
  });
  connect(m_view->page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    // Only the end of the load that was asked without history: the one before it may still
    // report its own end. The history can only be cleared as a whole; a page loaded without a
    // history entry is the first one the system shows, so nothing else is lost.
    if (m_forgetHistoryOf.isEmpty() || info.url() != m_forgetHistoryOf) return;
    if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus &&
        info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
      return;
    m_view->history()->clear();
    m_forgetHistoryOf.clear();
  });
}

void WebBrowserBinding::Navigate() {
  const int flags = m_browser.NavigationFlags();
  QWebEngineHttpRequest request(BrowserUrl(m_browser.LocationURL()));
  if (flags & (forms::navNoReadFromCache | forms::navNoWriteToCache)) {
    request.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
    request.setHeader(QByteArrayLiteral("Pragma"), QByteArrayLiteral("no-cache"));
  }
  m_forgetHistoryOf = (flags & forms::navNoHistory) ? request.url() : QUrl();
  SetPendingPage(*m_view, request.url());
  m_view->load(request);
}

void WebBrowserBinding::Reload(int level) {
  if (!m_view->url().isEmpty()) SetPendingPage(*m_view, m_view->url());
  m_view->page()->triggerAction(level == forms::REFRESH_COMPLETELY ? QWebEnginePage::ReloadAndBypassCache
                                                                   : QWebEnginePage::Reload);
}

ControlBinding* BindWebBrowser(forms::WebBrowser& browser, QWidget* parent, FormWindow& window) {
  UseOwnWebStorage();
  return new WebBrowserBinding(browser, new QWebEngineView(parent), window);
}

}  // namespace gui
