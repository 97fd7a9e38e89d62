// The sliders, the colour band and the JPEG quality factor.

#include <charconv>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "image_editor/frmImageTinctoria.h"
#include "shared/diagnostic_log.h"
#include "shared/error_report.h"

namespace {

// VB's Val of the box's text: its leading digits, 0 for none.
int ValueOfText(const std::string& text) {
  // Stays 0 when the text has no leading digits: "75" gives 75, "7a" gives 7 and "" gives 0.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

SliderSettings frmImageTinctoria::Tones() const { return {slBrightness.Value(), slSaturation.Value(), slHue.Value()}; }

void frmImageTinctoria::ShowSliderValues() {
  lblBrightnessValue.SetCaption(std::to_string(slBrightness.Value()) + " %");
  lblSaturationValue.SetCaption(std::to_string(slSaturation.Value()) + " %");
  lblHueValue.SetCaption(std::to_string(slHue.Value()));
}

void frmImageTinctoria::slBrightness_Scroll() {
  ShowSliderValues();
  // While the slider is dragged the document is left alone and no change is counted;
  // slBrightness_Change does that work.
  RefreshColourBand();
}

void frmImageTinctoria::slBrightness_Change() {
  ShowSliderValues();
  ApplySliderChange();
}

void frmImageTinctoria::slSaturation_Scroll() {
  ShowSliderValues();
  RefreshColourBand();
}

void frmImageTinctoria::slSaturation_Change() {
  ShowSliderValues();
  ApplySliderChange();
}

void frmImageTinctoria::slHue_Scroll() {
  ShowSliderValues();
  RefreshColourBand();
}

void frmImageTinctoria::slHue_Change() {
  ShowSliderValues();
  ApplySliderChange();
}

void frmImageTinctoria::RefreshColourBand() {
  const SliderSettings tones = Tones();
  m_band.Refresh(tones.brightness, tones.saturation, tones.hue);
}

// Does nothing during a reset or without an open image. The count it raises is what makes closing
// the window or opening another image ask about saving.
void frmImageTinctoria::ApplySliderChange() {
  if (m_resettingSliders || m_document.WorkingFile.empty()) return;
  RecolourImage();
  ++m_document.ChangeCount;
}

// An empty result leaves the picture on display as it is, and a failure is only logged. The
// quality comes from vsQF, which txtQF_Change keeps in step with the text box.
void frmImageTinctoria::RecolourImage() {
  try {
    if (forms::StdPicture picture = m_document.Recolour(Tones(), static_cast<std::int16_t>(vsQF.Value())))
      picImage.SetPicture(std::move(picture));
  } catch (const std::exception& failure) {
    const modSharedCode::ErrorReport error = modSharedCode::ReportOf(failure);
    modSharedCode::LogLine("Error occured while applying parameters: " + std::to_string(error.number) + " " +
                           error.description);
  }
}

void frmImageTinctoria::ResetSliders() {
  // Setting the values raises their change notifications; the handling below is the one run.
  m_resettingSliders = true;
  // The three values are set before a handler runs, so no recolouring sees a mix of old and new
  // settings.
  slBrightness.SetValue(100);
  slSaturation.SetValue(100);
  slHue.SetValue(0);
  m_resettingSliders = false;
  // Called directly because the flag held back the recolouring. With an image open they raise
  // ChangeCount by three, which is why it is set to 0 after them and not before.
  slBrightness_Change();
  slSaturation_Change();
  slHue_Change();
  m_document.ChangeCount = 0;
  RefreshColourBand();
}

// Remembers the text before the key alters it, so that txtQF_Change can put it back. Only digits
// and Backspace pass; another key is dropped by setting it to 0.
void frmImageTinctoria::txtQF_KeyPress(int& keyAscii) {
  PreviousQualityText = txtQF.Text();
  if ((keyAscii < '0' || keyAscii > '9') && keyAscii != forms::vbKeyBack) keyAscii = 0;
}

// Typing 0 after "75" gives 750, which is too large, so the box returns to "75". The text is then
// read again, because it may just have been restored.
void frmImageTinctoria::txtQF_Change() {
  const int value = ValueOfText(txtQF.Text());
  if (value > 100 || value < 0) txtQF.SetText(PreviousQualityText);
  vsQF.SetValue(ValueOfText(txtQF.Text()));
}

// This handler and txtQF_Change set each other's control, which relies on a control not announcing
// a value it already has. An emptied box reads as 0, is raised to 1 here and then shows "1".
void frmImageTinctoria::vsQF_Change() {
  // Focus can go only to a control that is visible and usable, and the factor is also set while
  // its frame is hidden.
  if (frameQF.Visible() && txtQF.IsUsable()) txtQF.SetFocus();
  if (vsQF.Value() < 1) vsQF.SetValue(1);
  txtQF.SetText(std::to_string(vsQF.Value()));
}
