#include "gui/qt_runtime.h"

#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QWebEngineProfile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "win/leftovers.h"

namespace gui {

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

QApplication* g_made = nullptr;
std::filesystem::path g_webStorage;
constexpr const char* kWebStoragePrefix = "tinctoria-webengine-";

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
  g_made = new QApplication(argc, argv);
  return *g_made;
}

void UseOwnWebStorage() {
  static bool done = false;
  if (done) return;
  done = true;
  std::error_code failed;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(failed);
  if (failed) return;
  win::RemoveLeftovers(temp, kWebStoragePrefix, std::filesystem::file_type::directory);
  std::string folder = (temp / win::LeftoverTemplate(kWebStoragePrefix)).string();
  // Without a folder of its own the process shares the user's, as Qt would have it.
  if (!::mkdtemp(folder.data())) return;
  g_webStorage = folder;
  QWebEngineProfile::defaultProfile()->setPersistentStoragePath(QString::fromStdString(folder));
}

void EndApplication() {
  // Windows closed outside an event loop wait for their deletion; their web pages must go
  // before the application takes the web profile with it.
  if (g_made) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete g_made;
  g_made = nullptr;
  if (g_webStorage.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(g_webStorage, ignored);
  g_webStorage.clear();
}

}  // namespace gui
