#pragma once
// PictureBox: shows a picture at its top left and contains other controls (which it clips);
// with AutoSize it takes the size of its picture. Image: a light picture control that can
// stretch its picture. Picture sizes are in HIMETRIC, control sizes in twips.

#include <functional>

#include "forms/control.h"

namespace forms {

struct PictureBoxState {
  StdPicture picture;
  bool autoSize = false;
  int borderStyle = 1;
};

class PictureBox : public DesignedControl<PictureBoxState> {
 public:
  PictureBox(Form& form, std::string name, Control* container = nullptr);

  const StdPicture& Picture() const { return m_state.picture; }
  // With AutoSize the box becomes the picture's size plus its border.
  void SetPicture(StdPicture picture);
  bool AutoSize() const { return m_state.autoSize; }
  void SetAutoSize(bool autoSize);
  int BorderStyle() const { return m_state.borderStyle; }  // 0 none, 1 fixed single (3-D)
  void SetBorderStyle(int style);

  // The inner size, within the border, in twips (the box's scale).
  int ScaleWidth() const;
  int ScaleHeight() const;

  // Clears the picture, as VB's `Set Picture = Nothing`.
  void Cls();

  std::function<void()> OnClick;

  void UserClick();

 private:
  int BorderTwips() const;
  void FitToPicture();
};

struct ImageState {
  StdPicture picture;
  bool stretch = false;
};

class Image : public DesignedControl<ImageState> {
 public:
  Image(Form& form, std::string name, Control* container = nullptr);

  const StdPicture& Picture() const { return m_state.picture; }
  // Without Stretch the control takes the picture's size, as VB's Image does.
  void SetPicture(StdPicture picture);
  bool Stretch() const { return m_state.stretch; }
  void SetStretch(bool stretch);

  std::function<void()> OnClick;

  void UserClick();
};

}  // namespace forms
