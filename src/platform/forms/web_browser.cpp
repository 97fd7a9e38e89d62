/*
 * Records what the browser was asked to do and passes a request on to the toolkit only while the
 * form is loaded.
 */
#include "forms/web_browser.h"

#include <utility>

#include "forms/form.h"
#include "forms/toolkit.h"

namespace forms {

WebBrowser::WebBrowser(Form& form, std::string name, Control* container)
    : Control(form, ControlKind::WebBrowser, std::move(name), container) {}

void WebBrowser::Navigate2(std::string url, int flags) {
  m_location = std::move(url);
  m_flags = flags;
  // The address and flags are stored first because the toolkit reads them back from this object;
  // going to the same address again still counts.
  ++m_navigations;
  if (Parent().IsLoaded()) CurrentToolkit().Navigate(*this);
}

void WebBrowser::Refresh() { Refresh2(REFRESH_NORMAL); }

void WebBrowser::Refresh2(int level) {
  ++m_refreshes;
  m_lastRefreshLevel = level;
  if (Parent().IsLoaded()) CurrentToolkit().RefreshBrowser(*this, level);
}

void WebBrowser::RestoreDesign() {
  m_location.clear();
  m_flags = 0;
  m_navigations = 0;
  m_refreshes = 0;
  m_lastRefreshLevel = REFRESH_NORMAL;
}

}  // namespace forms
