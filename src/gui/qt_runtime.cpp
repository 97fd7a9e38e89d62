#include "gui/qt_runtime.h"

#include <unistd.h>

#include <QApplication>
#include <cstdlib>

namespace gui {

void DisableWebEngineSandboxWhenRoot() {
  if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
}

QApplication& EnsureApplication() {
  if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return *running;
  DisableWebEngineSandboxWhenRoot();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // QApplication keeps references to argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "tinctoria";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace gui
