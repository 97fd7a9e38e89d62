// The resize rules: a fixed-width left column, the preview stretched, the colour controls and the
// command row anchored to the bottom, and the minimum size.

#include "shared/window_layout.h"
#include "theme_editor/frmThemeTinctoria.h"

namespace {

constexpr int kMinimumOuterWidth = 11820;
constexpr int kMinimumOuterHeight = 6000;

}  // namespace

void frmThemeTinctoria::Form_Resize() {
  if (WindowState() == forms::vbMinimized) return;
  modSharedCode::EnforceMinimumSize(*this, kMinimumOuterWidth, kMinimumOuterHeight, "Theme Tinctoria");
  if (WindowState() == forms::vbMinimized) return;
  const int width = ScaleWidth();
  const int height = ScaleHeight();
  frameImageListControl.SetTop(height - frameMenu.Height() - 60 - frameImageListControl.Height());
  frameImageList.SetHeight(std::max(0, frameImageListControl.Top() - frameImageList.Top() - 60));
  lstImageNames.SetHeight(std::max(0, frameImageList.Height() - 435));
  frameMenu.SetTop(height - frameMenu.Height() - 30);
  lblStatus.SetTop(height - 435);
  frameProcess.SetTop(frameMenu.Top() - frameProcess.Height() - 30);
  framePreview.SetWidth(std::max(0, width - 2985));
  framePreview.SetHeight(std::max(0, frameProcess.Top() - framePreview.Top() - 90));
  picPreview.SetWidth(std::max(0, framePreview.Width() - 60));
  picPreview.SetHeight(std::max(0, framePreview.Height() - 420));
  wbbImagePreview.SetWidth(picPreview.Width());
  wbbImagePreview.SetHeight(picPreview.Height());
}
