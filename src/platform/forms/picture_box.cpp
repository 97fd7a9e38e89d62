/*
 * Holds the pictures of two controls and sizes the controls to them. In PictureBox a new picture,
 * AutoSize setting or border ends in FitToPicture, while Image sizes itself in SetPicture, when
 * Stretch is off. Picture sizes are converted from HIMETRIC to twips before they reach Move.
 */
#include "forms/picture_box.h"

#include <algorithm>
#include <utility>

#include "forms/screen.h"

namespace forms {

PictureBox::PictureBox(Form& form, std::string name, Control* container)
    : DesignedControl(form, ControlKind::PictureBox, std::move(name), container) {}

// The 3-D border of a picture box is two pixels on each side.
int PictureBox::BorderTwips() const { return m_state.borderStyle == 0 ? 0 : 2 * Screen::TwipsPerPixelX(); }

// At 15 twips per pixel the border is 30 a side, so a box 1000 wide has 940 inside. A box narrower
// than its borders gives 0, not a negative size.
int PictureBox::ScaleWidth() const { return std::max(0, Width() - 2 * BorderTwips()); }
int PictureBox::ScaleHeight() const { return std::max(0, Height() - 2 * BorderTwips()); }

void PictureBox::FitToPicture() {
  // With no picture the size is left alone, so Cls on an AutoSize box does not shrink it to its
  // border.
  if (!m_state.autoSize || !m_state.picture) return;
  Move(Left(), Top(), HimetricToTwips(PictureWidth(m_state.picture)) + 2 * BorderTwips(),
       HimetricToTwips(PictureHeight(m_state.picture)) + 2 * BorderTwips());
}

void PictureBox::SetPicture(StdPicture picture) {
  // Stored before FitToPicture runs, because that measures the picture held in the state.
  m_state.picture = std::move(picture);
  Changed(Property::Picture);
  FitToPicture();
}

void PictureBox::SetAutoSize(bool autoSize) {
  m_state.autoSize = autoSize;
  FitToPicture();
}

void PictureBox::SetBorderStyle(int style) {
  if (m_state.borderStyle == style) return;
  m_state.borderStyle = style;
  Changed(Property::Style);
  FitToPicture();
}

void PictureBox::Cls() { SetPicture(nullptr); }

void PictureBox::UserClick() {
  RequireUsable("click");
  if (OnClick) OnClick();
}

Image::Image(Form& form, std::string name, Control* container)
    : DesignedControl(form, ControlKind::Image, std::move(name), container) {}

void Image::SetPicture(StdPicture picture) {
  m_state.picture = std::move(picture);
  Changed(Property::Picture);
  if (!m_state.stretch && m_state.picture) {
    Move(Left(), Top(), HimetricToTwips(PictureWidth(m_state.picture)),
         HimetricToTwips(PictureHeight(m_state.picture)));
  }
}

void Image::SetStretch(bool stretch) { Update(m_state.stretch, stretch, Property::Style); }

void Image::UserClick() {
  RequireUsable("click");
  if (OnClick) OnClick();
}

}  // namespace forms
