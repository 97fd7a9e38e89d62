#pragma once
// fphost's main window: the open web's pages in page windows, its menu bar and toolbars, over
// the stand-in FrontPage running in this process. Its FrontPage.Explorer server acts on this
// window: vtiBringToTop raises it.

#include <QMainWindow>
#include <string>
#include <vector>

#include "com/com_ptr.h"
#include "frontpage/running_frontpage.h"
#include "frontpage/web.h"

class QMdiArea;

namespace fphost {

class AddInManager;
class BarsView;
class PageView;

class HostWindow : public QMainWindow {
  Q_OBJECT

 public:
  HostWindow(fp::RunningFrontPage& frontPage, AddInManager& addIns);
  ~HostWindow() override;

  // Opens the web in a folder (a Windows path) with the page windows of its home page; the page
  // windows of the web shown before are closed. Raises VbError for a folder that is no web.
  void OpenWeb(const std::string& folder);
  // Opens a page of the open web (an address relative to it) in a page window of its own.
  void OpenPage(const std::string& address);
  // The frontmost page window, or nullptr.
  PageView* ActivePage() const;
  std::vector<PageView*> Pages() const;
  // Shows every page window's document again, as a tool's changes to the web left it.
  void RefreshPages();
  // Returns once every page window has shown its page (or a while has passed).
  void WaitUntilPagesShown();
  const com::ComPtr<fp::Web>& Web() const { return m_web; }

 private:
  void ChoosePage();
  void ManageAddIns();
  void PageActivated(PageView* view);

  fp::RunningFrontPage& m_frontPage;
  AddInManager& m_addIns;
  BarsView* m_bars = nullptr;
  com::ComPtr<fp::Web> m_web;
  std::string m_webFolder;
  QMdiArea* m_pages = nullptr;
};

}  // namespace fphost
