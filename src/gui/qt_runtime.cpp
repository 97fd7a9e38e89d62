#include "gui/qt_runtime.h"

#include <unistd.h>

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace gui {

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Somewhere to show windows: a platform plugin chosen by the user, an X or a Wayland display.
bool HasDisplay() { return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

}  // namespace

void DisableWebEngineSandboxWhenRoot() {
  if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
}

QApplication& EnsureApplication() {
  if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return *running;
  if (!HasDisplay()) {
    std::fprintf(stderr, "%s needs a display; to run it without one, set QT_QPA_PLATFORM=offscreen\n",
                 program_invocation_short_name);
    std::exit(1);
  }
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
