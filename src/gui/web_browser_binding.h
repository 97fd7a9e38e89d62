#pragma once
// WebBrowser as a QWebEngineView.

#include "forms/web_browser.h"
#include "gui/control_binding.h"

#include <QUrl>

class QWebEngineView;

namespace gui {

class WebBrowserBinding : public ControlBinding {
 public:
  WebBrowserBinding(forms::WebBrowser& browser, QWebEngineView* view, FormWindow& window);

  // Goes to the browser's LocationURL with its NavigationFlags.
  void Navigate();
  void Reload(int level);
  QWebEngineView* View() const { return m_view; }

 protected:
  void ApplyOwn(forms::Property, int) override {}
  std::vector<forms::Property> OwnProperties() const override { return {}; }

 private:
  forms::WebBrowser& m_browser;
  QWebEngineView* m_view;
  QUrl m_forgetHistoryOf;  // the page to leave out of the history once it has loaded
};

// Whether a page the view was sent to has yet to finish loading (a view of another binding has none).
bool PageLoadPending(const QWebEngineView& view);

// A Windows path ("C:\...\x.htm") as a file URL; an address with a scheme stays as it is.
QUrl BrowserUrl(const std::string& location);

}  // namespace gui
