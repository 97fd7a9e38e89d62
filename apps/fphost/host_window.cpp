/*
 * Keeps one tab per open page and connects the menu commands, the page windows of the web and the
 * views that draw them. OpenWeb has to succeed before OpenPage can, because it sets the web that
 * pages come from and the folder that views and the file dialog work with. A tab and its page
 * window are tied together: activating the tab activates the page window, and destroying it closes
 * the page window. Drawing runs through the event loop, so a page is not yet visible when OpenPage
 * or RefreshPages returns.
 */
#include "host_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <algorithm>

#include "addin_manager.h"
#include "addins_dialog.h"
#include "bars_view.h"
#include "forms/msg_box.h"
#include "forms/toolkit.h"
#include "gui/qt_runtime.h"
#include "page_view.h"
#include "win/ansi_text.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace fphost {
namespace {

// The page FrontPage opens first in a web, of those the web holds.
constexpr const char* kHomePages[] = {"index.htm", "index.html", "default.htm", "default.html"};
// FrontPage's own commands that the host carries out.
constexpr int kFileOpen = 23;
constexpr int kFileExit = 752;
constexpr int kToolsAddIns = 3501;

}  // namespace

HostWindow::HostWindow(fp::RunningFrontPage& frontPage, AddInManager& addIns)
    : m_frontPage(frontPage), m_addIns(addIns), m_pages(new QMdiArea(this)) {
  gui::UseOwnWebStorage();
  setObjectName(QStringLiteral("fphost"));
  setWindowTitle(QStringLiteral("FrontPage"));
  resize(900, 640);
  // Open pages are tabs, as in FrontPage 2002 and 2003.
  m_pages->setViewMode(QMdiArea::TabbedView);
  m_pages->setTabsClosable(true);
  m_pages->setDocumentMode(true);
  setCentralWidget(m_pages);
  // Qt also sends this signal with a null window when no tab is active any more.
  connect(m_pages, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    if (window) PageActivated(qobject_cast<PageView*>(window->widget()));
  });
  m_bars = new BarsView(*this, m_frontPage.CommandBars());
  m_bars->setParent(this);
  m_bars->SetCommand(kFileOpen, [this] { ChoosePage(); });
  m_bars->SetCommand(kFileExit, [this] { close(); });
  m_bars->SetCommand(kToolsAddIns, [this] { ManageAddIns(); });
  // A tool's window has closed: what it saved into the web shows in the pages.
  m_bars->SetAfterClick([this] { RefreshPages(); });
  m_frontPage.SetBringToTopHandler([this] {
    show();
    raise();
    activateWindow();
  });
}

// The handler captures this window, while the RunningFrontPage is only referenced and may outlive
// it, so the handler must go first.
HostWindow::~HostWindow() { m_frontPage.SetBringToTopHandler(nullptr); }

void HostWindow::OpenWeb(const std::string& folder) {
  // Opened into a local first: if this raises, the old web, its folder and its tabs stay as they
  // were.
  com::ComPtr<fp::Web> web = m_frontPage.OpenWeb(folder);
  m_pages->closeAllSubWindows();
  m_web = std::move(web);
  // Trailing backslashes go because paths are later built as folder + "\\" + name. "C:\Webs\Site\"
  // becomes "C:\Webs\Site", while the length limit of 3 leaves "C:\" whole.
  m_webFolder = folder;
  while (m_webFolder.size() > 3 && m_webFolder.back() == '\\') m_webFolder.pop_back();
  setWindowTitle(QString::fromStdString("FrontPage - " + m_web->WebName()));
  // The first name that opens wins; when all four raise, the web stays open without a page.
  for (const char* home : kHomePages) {
    try {
      OpenPage(home);
      break;
    } catch (const win::VbError&) {
    }
  }
}

void HostWindow::OpenPage(const std::string& address) {
  if (!m_web) throw win::VbError(win::vbErrObjectNotSet, "No web is open");
  // Comes before any widget is made, so an address that raises here leaves no empty tab behind.
  const com::ComPtr<fp::PageWindow> window = m_web->ActiveWebWindow()->PageWindows()->Add(address);
  auto* view = new PageView(window, m_webFolder);
  QMdiSubWindow* sub = m_pages->addSubWindow(view);
  sub->setWindowTitle(QString::fromStdString(view->Title()));
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The lambda holds its own reference to the page window, because the view inside the tab may no
  // longer exist when this runs.
  connect(sub, &QObject::destroyed, this, [window] {
    try {
      window->Close(false);
    } catch (const win::VbError&) {
      // The window was closed from the object model already.
    }
  });
  sub->showMaximized();
  m_pages->setActiveSubWindow(sub);
  view->ShowDocument();
}

PageView* HostWindow::ActivePage() const {
  QMdiSubWindow* active = m_pages->activeSubWindow();
  // The area can hold tabs without an active one; the last in the list, which is in creation
  // order, then stands in as frontmost.
  if (!active && !m_pages->subWindowList().isEmpty()) active = m_pages->subWindowList().back();
  return active ? qobject_cast<PageView*>(active->widget()) : nullptr;
}

std::vector<PageView*> HostWindow::Pages() const {
  std::vector<PageView*> pages;
  for (QMdiSubWindow* sub : m_pages->subWindowList())
    if (auto* view = qobject_cast<PageView*>(sub->widget())) pages.push_back(view);
  return pages;
}

void HostWindow::PageActivated(PageView* view) {
  if (!view) return;
  try {
    view->Window()->Activate();
  } catch (const win::VbError&) {
  }
  statusBar()->showMessage(QString::fromStdString(view->Title()));
}

void HostWindow::RefreshPages() {
  // ShowDocument resets the view's shown flag, so a later WaitUntilPagesShown waits for these new
  // loads.
  for (PageView* view : Pages()) view->ShowDocument();
}

void HostWindow::WaitUntilPagesShown() {
  // A page that never finishes loading must not hold the host for ever.
  constexpr int kLongestWaitMs = 20000;
  QElapsedTimer waited;
  waited.start();
  // True at once when no page is open; then only the settling time below is spent.
  const auto allShown = [this] {
    for (PageView* view : Pages())
      if (!view->IsShown()) return false;
    return true;
  };
  while (!allShown() && waited.elapsed() < kLongestWaitMs) QApplication::processEvents(QEventLoop::AllEvents, 50);
  // The last paint of a page comes after its load has finished.
  QElapsedTimer settle;
  // Events are processed for the full 300 ms, even after the wait above has timed out.
  settle.start();
  while (settle.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

void HostWindow::ChoosePage() {
  if (!m_web) return;
  forms::FileDialogRequest request;
  request.title = "Open File";
  request.filters = {{"Web Pages", {"*.htm", "*.html"}}, {"All Files", {"*.*"}}};
  request.initDir = m_webFolder;
  const forms::FileDialogAnswer answer = forms::CurrentToolkit().ShowFileDialog(request);
  if (!answer.chosen) return;
  // The web's pages are opened by their address inside it.
  std::string address = answer.fileName;
  // With the web "C:\Webs\Site", the file "c:\webs\site\sub\a.htm" matches the 13 characters of
  // folder and backslash and becomes "sub/a.htm". Comparing the backslash too keeps
  // "C:\Webs\Site2\a.htm" from matching; such a file keeps its full path.
  if (address.size() > m_webFolder.size() + 1 &&
      win::EqualsIgnoreCase(address.substr(0, m_webFolder.size() + 1), m_webFolder + "\\")) {
    address.erase(0, m_webFolder.size() + 1);
    std::replace(address.begin(), address.end(), '\\', '/');
  }
  try {
    OpenPage(address);
  } catch (const win::VbError& error) {
    forms::MsgBox(answer.fileName + " is not a page of the web " + m_web->WebName() + ". " + error.Description(),
                  forms::vbOKOnly + forms::vbCritical, "FrontPage");
  }
}

void HostWindow::ManageAddIns() { ShowAddInsDialog(*this, m_addIns); }

}  // namespace fphost
