#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "gui/qt_runtime.h"
#include "gui/widget_snapshot.h"

namespace qt_test {

namespace {
constexpr int kPollMilliseconds = 10;
constexpr int kGiveUpMilliseconds = 20000;

// A picture of a window is more than its background.
int DistinctColours(const QImage& image) {
  // Samples each third pixel in both directions and stops at 51 colours, since the caller needs to
  // know just whether there are more than 20.
  QList<QRgb> seen;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) {
      if (!seen.contains(image.pixel(x, y))) seen << image.pixel(x, y);
      if (seen.size() > 50) return static_cast<int>(seen.size());
    }
  }
  return static_cast<int>(seen.size());
}

// Web views' engine stops with the application, before the process's exit handlers run, as in
// the programs. Once, when the program's last round of tests is over: the engine does not start
// again in a second application, and an environment is torn down after every round of a
// repeated run.
//
// Qt keeps what its dialogs remember (the folders a file dialog visited) in the user's settings;
// the tests' own settings folder keeps the user's out of the tests and the tests' out of them.
class EndsTheApplication final : public testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const testing::UnitTest&) override {
    std::string folder = (std::filesystem::temp_directory_path() / "tinctoria-qt-settings-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return;
    m_settings = folder;
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  void OnTestProgramEnd(const testing::UnitTest&) override {
    gui::EndApplication();
    std::error_code ignored;
    if (!m_settings.empty()) std::filesystem::remove_all(m_settings, ignored);
  }

 private:
  std::filesystem::path m_settings;
};
[[maybe_unused]] const bool kEndsTheApplication = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new EndsTheApplication);
  return true;
}();
}  // namespace

void WhenReady(std::function<bool()> ready, std::function<void()> act) {
  auto* timer = new QTimer(qApp);
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(timer, &QTimer::timeout, timer, [timer, started, ready = std::move(ready), act = std::move(act)] {
    if (!ready()) {
      if (started->elapsed() > kGiveUpMilliseconds) {
        std::fprintf(stderr, "qt_test: the awaited window never came up\n");
        std::abort();
      }
      return;
    }
    // The timer is stopped before acting because act may enter a nested event loop, where another
    // tick would run it a second time.
    timer->stop();
    timer->deleteLater();
    act();
  });
  timer->start(kPollMilliseconds);
}

QImage SaveAndCheckPicture(QWidget& window, const std::string& file, QSize expected) {
  const char* own = std::getenv("TINCTORIA_TEST_PICTURES");
  const std::string folder = own && *own ? own : TINCTORIA_PICTURES_DIR;
  QDir().mkpath(QString::fromStdString(folder));
  const std::string path = folder + "/" + file;
  if (!gui::SaveWidgetPng(window, path)) {
    ADD_FAILURE() << "cannot write " << path;
    return {};
  }
  QImage picture(QString::fromStdString(path));
  EXPECT_EQ(picture.size(), expected) << path;
  EXPECT_GT(DistinctColours(picture), 20) << path << " shows hardly more than a background";
  return picture;
}

void OnModal(std::function<void(QWidget&)> act) {
  // The modal already open at the time of the call is remembered, so an action queued from inside
  // one dialog waits for the next one instead of hitting the same dialog again.
  auto previous = std::make_shared<QWidget*>(QApplication::activeModalWidget());
  WhenReady(
      [previous] {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal != *previous && modal->isVisible();
      },
      [act = std::move(act)] { act(*QApplication::activeModalWidget()); });
}

bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMilliseconds);
  }
  return true;
}

SeenMessageBox Describe(QMessageBox& box) {
  SeenMessageBox seen;
  seen.title = box.windowTitle();
  seen.text = box.text();
  seen.icon = box.icon();
  QList<QAbstractButton*> buttons = box.buttons();
  // The box's own button order need not match the screen, so the captions are sorted by horizontal
  // position.
  std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
  for (QAbstractButton* button : buttons) seen.buttons << button->text();
  if (box.defaultButton()) seen.defaultButton = box.defaultButton()->text();
  return seen;
}

void AnswerNextMessageBox(const QString& caption, SeenMessageBox* seen) {
  OnModal([caption, seen](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (!box) {
      std::fprintf(stderr, "qt_test: a message box was expected, %s came\n", modal.metaObject()->className());
      std::abort();
    }
    // Recorded before the click, which ends the box.
    if (seen) *seen = Describe(*box);
    for (QAbstractButton* button : box->buttons()) {
      // Captions are compared with their mnemonic mark, so "Yes" does not match "&Yes".
      if (button->text() == caption) {
        button->click();
        return;
      }
    }
    std::fprintf(stderr, "qt_test: the message box has no button %s\n", qPrintable(caption));
    std::abort();
  });
}

}  // namespace qt_test
