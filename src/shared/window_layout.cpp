/*
 * Tests the maximised state before the normal one, so that a window just taken out of the
 * maximised state has its size raised in the same call.
 */
#include "shared/window_layout.h"

#include "forms/forms.h"

namespace modSharedCode {

void EnforceMinimumSize(forms::Form& window, int minimumWidth, int minimumHeight, const std::string& title) {
  if (window.WindowState() == forms::vbMinimized) return;
  if (window.WindowState() == forms::vbMaximized) {
    if (window.Width() >= minimumWidth && window.Height() >= minimumHeight) return;
    forms::MsgBox("Minimum window size is more than the screen size.\r\nWindow cannot be maximized.",
                  forms::vbOKOnly | forms::vbCritical, title);
    window.SetWindowState(forms::vbNormal);
  }
  // Read afresh, since the call above may have changed the state; sizes are set only on a normal
  // window.
  if (window.WindowState() != forms::vbNormal) return;
  if (window.Width() < minimumWidth) window.SetWidth(minimumWidth);
  if (window.Height() < minimumHeight) window.SetHeight(minimumHeight);
}

}  // namespace modSharedCode
