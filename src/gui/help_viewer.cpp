#include "gui/help_viewer.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <filesystem>

#include "gui/qt_runtime.h"
#include "win/paths.h"

namespace gui {

namespace {

// A Windows path ("Z:\...", "C:\...") goes through the prefix; anything else is taken as native.
QString NativeFile(const std::string& argument) {
  const bool windowsPath = argument.size() > 2 && argument[1] == ':';
  const std::filesystem::path native = windowsPath ? win::NativePath(argument) : std::filesystem::path(argument);
  return QString::fromStdString(native.string());
}

QString ErrorPage(const QString& file) {
  return QStringLiteral("<h2>Tinctoria Help</h2><p>The help file cannot be opened:</p><p><tt>%1</tt></p>")
      .arg(file.toHtmlEscaped());
}

}  // namespace

int RunHelpViewer(const std::string& file) {
  QApplication& app = EnsureApplication();
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Tinctoria Help"));
  auto* browser = new QTextBrowser(&window);
  browser->setOpenExternalLinks(true);
  window.setCentralWidget(browser);

  const QString native = file.empty() ? QString() : NativeFile(file);
  if (!native.isEmpty() && QFile(native).open(QIODevice::ReadOnly)) {
    // The file name ends in .hlp: say that it is HTML, so that its links and history work.
    browser->setSource(QUrl::fromLocalFile(native), QTextDocument::HtmlResource);
  } else {
    browser->setHtml(ErrorPage(native));
  }

  QToolBar* tools = window.addToolBar(QStringLiteral("Navigation"));
  tools->setMovable(false);
  tools->addAction(QStringLiteral("Contents"), browser, &QTextBrowser::home);
  tools->addAction(QStringLiteral("Back"), browser, &QTextBrowser::backward);
  tools->addAction(QStringLiteral("Forward"), browser, &QTextBrowser::forward);
  window.resize(760, 600);
  window.show();
  return app.exec();
}

}  // namespace gui
