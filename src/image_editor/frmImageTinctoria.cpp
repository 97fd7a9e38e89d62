/*
 * Builds the window in code: it places the controls, gives them their texts, ranges and starting
 * states, and then ties their events to the member handlers. The handlers are attached last, so
 * the values set during construction reach none of them. The sliders and the menu buttons are set
 * up from small local tables. The commands that need an image start disabled and the quality frame
 * starts hidden; opening an image changes both.
 */
#include "image_editor/frmImageTinctoria.h"

frmImageTinctoria::frmImageTinctoria() : Form("frmImageTinctoria") {
  SetCaption("Image Tinctoria");
  SetClientSize(8745, 6915);

  // LayOutImage places the contents of this frame again. What it keeps from here is the thickness
  // of the bars, 255 for both, which it reads back from vs.Width() and hs.Height().
  picFrame.Move(0, 0, 8715, 4125);
  picFrame.SetToolTipText("Image");
  picImage.Move(390, 540, 2295, 1425);
  picImage.SetToolTipText("Image ");
  picImage.SetBorderStyle(0);
  // The layout takes the box's width and height as the image's size, so the box has to follow its
  // picture.
  picImage.SetAutoSize(true);
  hs.Move(1050, 2970, 1125, 255);
  vs.Move(4110, 1230, 255, 795);
  // Fills the corner between the ends of the two bars, where the image would otherwise show
  // through; LayOutImage moves it there.
  picHideIt.Move(4410, 3540, 435, 345);
  picHideIt.SetBorderStyle(0);

  frameParameters.Move(30, 4170, 8685, 2175);
  frameParameters.SetBorderStyle(0);
  lblBrightnessText.Move(60, 240, 795, 255);
  lblBrightnessText.SetCaption("Brightness:");
  lblSaturationText.Move(60, 720, 795, 255);
  lblSaturationText.SetCaption("Saturation:");
  lblHueText.Move(60, 1140, 795, 255);
  lblHueText.SetCaption("Hue:");
  // The table holds references, so each row acts on the form's own controls. The neutral values
  // and their texts must match what ResetSliders and ShowSliderValues produce.
  struct SliderDesign {
    forms::Slider& slider;
    forms::Label& value;
    int top;
    int valueTop;
    int min;
    int max;
    int neutral;
    const char* valueText;
    const char* tip;
  };
  for (const SliderDesign& design :
       {SliderDesign{slBrightness, lblBrightnessValue, 150, 240, 0, 400, 100, "100 %",
                     "Change brightness of the image"},
        SliderDesign{slSaturation, lblSaturationValue, 630, 720, 0, 400, 100, "100 %",
                     "Change saturation of the image"},
        SliderDesign{slHue, lblHueValue, 1110, 1200, -180, 180, 0, "0", "Change hue of the image"}}) {
    design.slider.Move(900, design.top, 5955, 435);
    // The range is set before the value, so that the neutral value already lies inside it.
    design.slider.SetMin(design.min);
    design.slider.SetMax(design.max);
    design.slider.SetValue(design.neutral);
    design.slider.SetSmallChange(1);
    design.slider.SetLargeChange(10);
    design.slider.SetTickFrequency(20);
    design.slider.SetToolTipText(design.tip);
    design.value.Move(6840, design.valueTop, 495, 255);
    design.value.SetCaption(design.valueText);
  }
  picBand.Move(900, 1650, 5955, 195);
  picBand.SetToolTipText("Processed color band");
  picBand.SetBorderStyle(0);
  imgBand.Move(900, 1890, 5955, 195);
  imgBand.SetToolTipText("Original color band");

  frameQF.Move(7380, 150, 1245, 675);
  frameQF.SetCaption("Quality Factor");
  // Shown by OpenImage for a JPEG only.
  frameQF.SetVisible(false);
  txtQF.Move(330, 270, 405, 285);
  txtQF.SetToolTipText("JPEG Quality Factor ( 1 - 100 )");
  txtQF.SetMaxLength(3);
  // The up arrow raises the factor.
  vsQF.Move(750, 240, 195, 345);
  // Min is above max, so the top end stands for 100 and the bottom end for 0. The 0 is never kept:
  // vsQF_Change turns it into 1.
  vsQF.SetMin(100);
  vsQF.SetMax(0);
  vsQF.SetValue(1);
  btnReset.Move(7530, 1740, 1110, 375);
  btnReset.SetCaption("Reset");
  btnReset.SetToolTipText("Reset the image to original image");
  btnReset.SetEnabled(false);

  frameMenu.Move(30, 6390, 8685, 495);
  frameMenu.SetBorderStyle(0);
  struct ButtonDesign {
    forms::CommandButton& button;
    int left;
    const char* caption;
    const char* tip;
    bool enabled;
  };
  // Save and Save as start disabled; EnableImageCommands switches them together with Reset.
  for (const ButtonDesign& design :
       {ButtonDesign{btnOpen, 90, "Open...", "Open a new image", true},
        ButtonDesign{btnSave, 1290, "Save", "Save the image", false},
        ButtonDesign{btnSaveAs, 2520, "Save as...", "Save image as another image", false},
        ButtonDesign{btnAbout, 5010, "About...", "About", true}, ButtonDesign{btnHelp, 6270, "Help", "Help", true},
        ButtonDesign{btnCancel, 7530, "Close", "Close Image Tinctoria", true}}) {
    design.button.Move(design.left, 60, 1095, 375);
    design.button.SetCaption(design.caption);
    design.button.SetToolTipText(design.tip);
    design.button.SetEnabled(design.enabled);
  }
  // Makes the Esc key act as this button.
  btnCancel.SetCancel(true);

  // The handlers hold a plain this pointer, so the form must stay at one address while its
  // controls can raise events.
  slBrightness.OnScroll = [this] { slBrightness_Scroll(); };
  slBrightness.OnChange = [this] { slBrightness_Change(); };
  slSaturation.OnScroll = [this] { slSaturation_Scroll(); };
  slSaturation.OnChange = [this] { slSaturation_Change(); };
  slHue.OnScroll = [this] { slHue_Scroll(); };
  slHue.OnChange = [this] { slHue_Change(); };
  // The key is passed by reference because the handler drops an unwanted one by setting it to 0.
  txtQF.OnKeyPress = [this](int& keyAscii) { txtQF_KeyPress(keyAscii); };
  txtQF.OnChange = [this] { txtQF_Change(); };
  vsQF.OnChange = [this] { vsQF_Change(); };
  hs.OnChange = [this] { hs_Change(); };
  vs.OnChange = [this] { vs_Change(); };
  btnOpen.OnClick = [this] { btnOpen_Click(); };
  btnSave.OnClick = [this] { btnSave_Click(); };
  btnSaveAs.OnClick = [this] { btnSaveAs_Click(); };
  btnReset.OnClick = [this] { btnReset_Click(); };
  btnAbout.OnClick = [this] { btnAbout_Click(); };
  btnHelp.OnClick = [this] { btnHelp_Click(); };
  btnCancel.OnClick = [this] { btnCancel_Click(); };
}
