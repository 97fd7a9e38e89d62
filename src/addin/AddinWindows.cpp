#include "addin/AddinWindows.h"

#include "forms/constants.h"
#include "theme_editor/frmThemeTinctoria.h"

namespace AddinWindows {

void ShowThemeTinctoria() {
  static frmThemeTinctoria window;
  window.Show(forms::vbModal);
}

}  // namespace AddinWindows
