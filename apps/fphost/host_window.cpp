#include "host_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

#include "page_view.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace fphost {
namespace {

// The page FrontPage opens first in a web, of those the web holds.
constexpr const char* kHomePages[] = {"index.htm", "index.html", "default.htm", "default.html"};

}  // namespace

HostWindow::HostWindow(fp::RunningFrontPage& frontPage) : m_frontPage(frontPage), m_pages(new QMdiArea(this)) {
  setObjectName(QStringLiteral("fphost"));
  setWindowTitle(QStringLiteral("FrontPage"));
  resize(900, 640);
  // Open pages are tabs, as in FrontPage 2002 and 2003.
  m_pages->setViewMode(QMdiArea::TabbedView);
  m_pages->setTabsClosable(true);
  m_pages->setDocumentMode(true);
  setCentralWidget(m_pages);
  connect(m_pages, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    if (window) PageActivated(qobject_cast<PageView*>(window->widget()));
  });
  BuildMenus();
  m_frontPage.SetBringToTopHandler([this] {
    show();
    raise();
    activateWindow();
  });
}

HostWindow::~HostWindow() { m_frontPage.SetBringToTopHandler(nullptr); }

void HostWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("Open &Web..."), this, &HostWindow::ChooseWeb);
  file->addAction(QStringLiteral("&Open Page..."), this, &HostWindow::ChoosePage);
  file->addSeparator();
  file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
}

void HostWindow::OpenWeb(const std::string& folder) {
  com::ComPtr<fp::Web> web = m_frontPage.OpenWeb(folder);
  m_pages->closeAllSubWindows();
  m_web = std::move(web);
  m_webFolder = folder;
  while (m_webFolder.size() > 3 && m_webFolder.back() == '\\') m_webFolder.pop_back();
  setWindowTitle(QString::fromStdString("FrontPage - " + m_web->WebName()));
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
  const com::ComPtr<fp::PageWindow> window = m_web->ActiveWebWindow()->PageWindows()->Add(address);
  auto* view = new PageView(window, m_webFolder);
  QMdiSubWindow* sub = m_pages->addSubWindow(view);
  sub->setWindowTitle(QString::fromStdString(view->Title()));
  sub->setAttribute(Qt::WA_DeleteOnClose);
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
  for (PageView* view : Pages()) view->ShowDocument();
}

void HostWindow::WaitUntilPagesShown() {
  // A page that never finishes loading must not hold the host for ever.
  constexpr int kLongestWaitMs = 20000;
  QElapsedTimer waited;
  waited.start();
  const auto allShown = [this] {
    for (PageView* view : Pages())
      if (!view->IsShown()) return false;
    return true;
  };
  while (!allShown() && waited.elapsed() < kLongestWaitMs) QApplication::processEvents(QEventLoop::AllEvents, 50);
  // The last paint of a page comes after its load has finished.
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

void HostWindow::ChooseWeb() {
  const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Open Web"));
  if (folder.isEmpty()) return;
  try {
    OpenWeb(win::WindowsPath(folder.toStdString()));
  } catch (const win::VbError& error) {
    QMessageBox::critical(this, QStringLiteral("FrontPage"), QString::fromStdString(error.Description()));
  }
}

void HostWindow::ChoosePage() {
  bool ok = false;
  const QString address = QInputDialog::getText(this, QStringLiteral("Open Page"), QStringLiteral("Page address:"),
                                                QLineEdit::Normal, QString(), &ok);
  if (!ok || address.isEmpty()) return;
  try {
    OpenPage(address.toStdString());
  } catch (const win::VbError& error) {
    QMessageBox::critical(this, QStringLiteral("FrontPage"), QString::fromStdString(error.Description()));
  }
}

}  // namespace fphost
