// tinctoria-help: the help viewer that "Winhlp32.exe" stands for. It shows a help file (an
// HTML page) given as a Windows path, as ShowHelp passes it, or as a native path.

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <filesystem>
#include <string>

#include "win/paths.h"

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

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Tinctoria Help"));
  auto* browser = new QTextBrowser(&window);
  browser->setOpenExternalLinks(true);
  window.setCentralWidget(browser);

  const QString file = argc > 1 ? NativeFile(argv[1]) : QString();
  if (!file.isEmpty() && QFile(file).open(QIODevice::ReadOnly)) {
    // The file name ends in .hlp: say that it is HTML, so that its links and history work.
    browser->setSource(QUrl::fromLocalFile(file), QTextDocument::HtmlResource);
  } else {
    browser->setHtml(ErrorPage(file));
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
