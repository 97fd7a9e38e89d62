// The colour band: reference colours recoloured with the sliders' values on every movement, while
// the theme itself waits for the slider's release.

#include "theme_editor/frmThemeTinctoria.h"

void frmThemeTinctoria::SetUpColourBand() {
  Band.SetUp(TempFolder, imgBand, picBand, sldBrightness.Value(), sldSaturation.Value(), sldHue.Value());
}

void frmThemeTinctoria::RefreshColourBand() {
  Band.Refresh(sldBrightness.Value(), sldSaturation.Value(), sldHue.Value());
}
