// The window's design: every control with its place (twips, relative to its container), texts
// and tooltips, and the wiring of the events to their handlers.

#include "theme_editor/frmThemeTinctoria.h"

namespace {

// The tooltip is set on each call, so a control placed without one ends up with an empty tip
// rather than keeping an earlier one.
void Place(forms::Control& control, int left, int top, int width, int height, const char* toolTip = "") {
  control.Move(left, top, width, height);
  control.SetToolTipText(toolTip);
}

void Button(forms::CommandButton& button, int left, int top, int width, int height, const char* caption,
            const char* toolTip) {
  Place(button, left, top, width, height, toolTip);
  button.SetCaption(caption);
}

void Text(forms::Label& label, int left, int top, int width, int height, const char* caption) {
  Place(label, left, top, width, height);
  label.SetCaption(caption);
}

// The sliders share one left edge and width, those of the two colour bands below them, so only the
// top differs. The range is set before the value so that the neutral position already lies inside
// it.
void SliderRange(forms::Slider& slider, int top, int min, int max, int neutral, const char* toolTip) {
  Place(slider, 900, top, 5955, 435, toolTip);
  slider.SetMin(min);
  slider.SetMax(max);
  slider.SetValue(neutral);
  slider.SetSmallChange(1);
  slider.SetLargeChange(10);
  // A 0 to 400 slider gets a tick every 25, which makes 16 intervals; the hue slider, whose
  // maximum is 180, gets one every 15, which makes 24 over its 360 degrees.
  slider.SetTickFrequency(max > 200 ? 25 : 15);
}

// Borderless, captionless containers.
void Container(forms::Frame& frame, int left, int top, int width, int height) {
  frame.Move(left, top, width, height);
  frame.SetBorderStyle(0);
}

}  // namespace

// The member initialisers have already built the controls inside their containers when this body
// runs. It places them first and wires the handlers last, so that setting styles and slider values
// here cannot start a colorization pass.
frmThemeTinctoria::frmThemeTinctoria() : Form("frmThemeTinctoria") {
  SetCaption("Theme Tinctoria");
  // The positions below fit this client height: the menu row at 9900 plus its 495 and a margin of
  // 30 gives 10425. Form_Resize recomputes the tops and heights, so a lasting change of layout has
  // to be made there too.
  SetClientSize(11715, 10425);

  Container(frameImageList, 30, 60, 2925, 8865);
  Text(lblTheme, 60, 90, 585, 225, "Theme:");
  cmbThemeLabel.SetStyle(forms::vbComboDropdownList);
  Place(cmbThemeLabel, 660, 30, 2235, 315, "Select a web theme");
  // Holds the theme names at the same positions as the titles in cmbThemeLabel, under which it
  // lies hidden; an index into one list is valid for the other.
  cmbThemeName.SetStyle(forms::vbComboDropdownList);
  Place(cmbThemeName, 660, 30, 2235, 315);
  cmbThemeName.SetVisible(false);
  lstImageNames.SetStyle(forms::vbListBoxCheckbox);
  Place(lstImageNames, 30, 390, 2865, 8385, "Images available for the selected theme");

  Container(frameImageListControl, 30, 8970, 2925, 885);
  Button(cmdSelectAll, 90, 30, 1305, 375, "Select All", "Select all the images of the theme");
  Button(cmdSelectNone, 1530, 30, 1305, 375, "Select None", "Deselect all the images of the theme");
  Button(cmdSelectActive, 90, 480, 1305, 375, "Select Active", "Select the active images of the theme");
  Button(cmdSelectNormal, 1530, 480, 1305, 375, "Select Normal", "Select the normal images of the theme");

  Container(framePreview, 2970, 60, 8715, 7545);
  Text(lblPreview, 30, 90, 675, 225, "Preview:");
  Place(lstGifNames, 780, 60, 1935, 255);
  lstGifNames.SetVisible(false);
  Place(picPreview, 0, 360, 8655, 7140);
  // Beyond the picture box's edges, so that the browser's own border is hidden.
  Place(wbbImagePreview, -30, -30, 8655, 7140, "Theme preview");

  Container(frameProcess, 3000, 7650, 8685, 2205);
  Text(lblBrightness, 60, 240, 795, 255, "Brightness:");
  Text(lblSaturation, 60, 720, 795, 255, "Saturation:");
  Text(lblHue, 60, 1140, 795, 255, "Hue:");
  // Brightness and saturation are percentages that ProcessSelection divides by 100, so 150 becomes
  // the factor 1.5 and the range runs from 0.0 to 4.0. Hue is passed on undivided. The neutral
  // values 100, 100 and 0 are repeated in SlidersNeutral and ResetSliders and must change together
  // with these.
  SliderRange(sldBrightness, 150, 0, 400, 100, "Change brightness of the selected images");
  SliderRange(sldSaturation, 630, 0, 400, 100, "Change saturation of the selected images");
  SliderRange(sldHue, 1110, -180, 180, 0, "Change hue of the selected images");
  // The value labels stay empty until ShowSliderValue first fills them.
  Text(lblBVal, 6900, 240, 495, 225, "");
  Text(lblSVal, 6900, 720, 495, 225, "");
  Text(lblHVal, 6900, 1200, 495, 225, "");
  Place(picBand, 900, 1680, 5955, 195, "Processed color band");
  picBand.SetBorderStyle(0);
  Place(imgBand, 900, 1920, 5955, 195, "Original color band");
  Button(cmdUndo, 7530, 480, 1095, 375, "Undo", "Undo ");
  Button(cmdRedo, 7530, 900, 1095, 345, "Redo", "Redo");
  Button(cmdReset, 7530, 1290, 1095, 375, "Reset", "Restore all the original images of the theme");

  Container(frameMenu, 5700, 9900, 5985, 495);
  Button(cmdSave, 60, 60, 1095, 375, "Save", "Save theme");
  Button(cmdSaveAs, 1260, 60, 1095, 375, "Save As...", "Save theme as");
  Button(btnAbout, 2460, 60, 1095, 375, "About...", "About");
  Button(btnHelp, 3630, 60, 1095, 375, "Help", "Help");
  Button(cmdCancel, 4830, 60, 1095, 375, "Close", "Close Theme Tinctoria");

  // Lies directly on the form, so SetBusy, which disables the frames, leaves it enabled. It ends
  // at 5655, just short of the menu row at 5700.
  Text(lblStatus, 120, 9990, 5535, 315, "");

  cmbThemeLabel.OnClick = [this] { cmbThemeLabel_Click(); };
  cmbThemeName.OnClick = [this] { cmbThemeName_Click(); };
  lstImageNames.OnItemCheck = [this](int row) { lstImageNames_ItemCheck(row); };
  cmdSelectAll.OnClick = [this] { cmdSelectAll_Click(); };
  cmdSelectNone.OnClick = [this] { cmdSelectNone_Click(); };
  cmdSelectActive.OnClick = [this] { cmdSelectActive_Click(); };
  cmdSelectNormal.OnClick = [this] { cmdSelectNormal_Click(); };
  // Each lambda copies the pointer, which refers to a member of this window and so outlives the
  // loop. Scrolling only updates the value label and the colour band; the change event is what
  // runs the pass.
  for (forms::Slider* slider : {&sldBrightness, &sldSaturation, &sldHue}) {
    slider->OnScroll = [this, slider] { Slider_Scroll(*slider); };
    slider->OnChange = [this, slider] { Slider_Change(*slider); };
  }
  cmdUndo.OnClick = [this] { Undo(); };
  cmdRedo.OnClick = [this] { Redo(); };
  cmdReset.OnClick = [this] { Reset(); };
  cmdSave.OnClick = [this] { cmdSave_Click(); };
  cmdSaveAs.OnClick = [this] { cmdSaveAs_Click(); };
  btnAbout.OnClick = [this] { btnAbout_Click(); };
  btnHelp.OnClick = [this] { btnHelp_Click(); };
  cmdCancel.OnClick = [this] { cmdCancel_Click(); };
}
