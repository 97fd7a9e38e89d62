// The Qt toolkit in a module of its own, loaded only when a window goes on the screen, so that
// the verbs that show none start without Qt's libraries.

#include "gui/qt_runtime.h"
#include "gui/qt_toolkit.h"

extern "C" __attribute__((visibility("default"))) forms::Toolkit* TinctoriaCreateScreenToolkit() {
  return new gui::QtToolkit;
}

extern "C" __attribute__((visibility("default"))) void TinctoriaDestroyScreenToolkit(forms::Toolkit* toolkit) {
  delete toolkit;
  gui::EndApplication();
}
