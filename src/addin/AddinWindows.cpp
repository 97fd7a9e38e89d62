/*
 * Keeps each window in a function-local static, so a later click shows the same object, not a new
 * one.
 */
#include "addin/AddinWindows.h"

#include "forms/constants.h"
#include "image_editor/frmImageTinctoria.h"
#include "theme_editor/frmThemeTinctoria.h"

namespace AddinWindows {

void ShowThemeTinctoria() {
  static frmThemeTinctoria window;
  window.Show(forms::vbModal);
}

void ShowImageTinctoria() {
  static frmImageTinctoria window;
  window.Show(forms::vbModal);
}

}  // namespace AddinWindows
