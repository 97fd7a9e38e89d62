// Resizing: the minimum size, the image frame stretched over the window, the scroll bars and
// the centring of a small image.

#include "image_editor/frmImageTinctoria.h"
#include "image_editor/image_tool.h"
#include "shared/window_layout.h"

namespace {

constexpr int kMinimumWidth = 8865;
constexpr int kMinimumHeight = 7320;

}  // namespace

void frmImageTinctoria::Form_Resize() {
  if (WindowState() == forms::vbMinimized) return;
  modSharedCode::EnforceMinimumSize(*this, kMinimumWidth, kMinimumHeight, image_tool::kTitle);
  if (WindowState() == forms::vbMinimized) return;
  LayOutImage();
}

void frmImageTinctoria::LayOutImage() {
  picImage.SetVisible(false);
  const int height = ScaleHeight();
  frameMenu.SetTop(height - 510);
  frameParameters.SetTop(height - 2745);
  picFrame.SetWidth(ScaleWidth() - 30);
  picFrame.SetHeight(frameParameters.Top() - 30);

  m_viewport = image_viewport::Arrange(
      {picFrame.ScaleWidth(), picFrame.ScaleHeight(), picImage.Width(), picImage.Height(), vs.Width()});
  const auto place = [](forms::ScrollBar& bar, const image_viewport::Bar& design, bool vertical) {
    if (vertical)
      bar.Move(design.left, design.top, bar.Width(), design.length);
    else
      bar.Move(design.left, design.top, design.length, bar.Height());
    bar.SetMin(0);
    bar.SetMax(design.max);
    bar.SetSmallChange(design.smallChange);
    bar.SetLargeChange(design.largeChange);
    bar.SetEnabled(design.enabled);
    bar.SetVisible(true);
    bar.Refresh();
  };
  place(vs, m_viewport.vertical, true);
  place(hs, m_viewport.horizontal, false);
  picHideIt.Move(hs.Width(), vs.Height(), vs.Width(), hs.Height());

  // A scrollable image stays where its bar says.
  picImage.SetLeft(m_viewport.horizontal.enabled ? -m_viewport.horizontal.OffsetFor(hs.Value()) : m_viewport.imageLeft);
  picImage.SetTop(m_viewport.vertical.enabled ? -m_viewport.vertical.OffsetFor(vs.Value()) : m_viewport.imageTop);
  // Repainting only: handling pending input here would let a click run in a half laid-out window.
  picFrame.Refresh();
  picImage.SetVisible(true);
}

void frmImageTinctoria::hs_Change() { picImage.SetLeft(-m_viewport.horizontal.OffsetFor(hs.Value())); }

void frmImageTinctoria::vs_Change() { picImage.SetTop(-m_viewport.vertical.OffsetFor(vs.Value())); }
