#pragma once
// The embedded browser. The model keeps what was asked of it, so a headless test can see
// where it went and how often it was refreshed; the toolkit does the showing.

#include <string>

#include "forms/constants.h"
#include "forms/control.h"

namespace forms {

class WebBrowser : public Control {
 public:
  WebBrowser(Form& form, std::string name, Control* container = nullptr);

  // `url` is a Windows path ("C:\...\Theme.htm") or an address; flags are nav... constants
  // (navNoHistory, navNoReadFromCache, navNoWriteToCache).
  void Navigate2(std::string url, int flags = 0);
  // Reload the page (not Control::Refresh, which repaints).
  void Refresh();            // REFRESH_NORMAL
  void Refresh2(int level);  // REFRESH_COMPLETELY bypasses every cache

  const std::string& LocationURL() const { return m_location; }
  int NavigationFlags() const { return m_flags; }
  int NavigationCount() const { return m_navigations; }
  int RefreshCount() const { return m_refreshes; }
  int LastRefreshLevel() const { return m_lastRefreshLevel; }

 protected:
  void RestoreDesign() override;

 private:
  std::string m_location;
  int m_flags = 0;
  int m_navigations = 0;
  int m_refreshes = 0;
  int m_lastRefreshLevel = REFRESH_NORMAL;
};

}  // namespace forms
