#pragma once
// The window of the image tool: one GIF or JPEG image (the one selected in FrontPage's page, a
// file of the open web, or a file on disk) recoloured with three sliders. Dragging a slider
// recolours only the colour band; letting it go recolours the whole image from its pristine
// copy. FrontPage shows the window modally; a successful Save or Save as closes it.
//
// Files: this one the design and the event wiring; _Load start-up and closing; _Sliders the
// sliders and the quality factor; _Layout resizing and scrolling; _Open opening and closing an
// image; _Save the two saves; _Selection the pick-up of the image selected in FrontPage.

#include <cstdint>
#include <string>

#include "forms/forms.h"
#include "image_editor/ImageDocument.h"
#include "image_editor/ImageViewport.h"
#include "shared/error_report.h"
#include "theme_editor/ColourBand.h"

class frmImageTinctoria : public forms::Form {
 public:
  frmImageTinctoria();

  forms::PictureBox picFrame{*this, "picFrame"};
  forms::PictureBox picImage{*this, "picImage", &picFrame};
  forms::ScrollBar hs{*this, "hs", forms::ScrollBar::Orientation::Horizontal, &picFrame};
  forms::ScrollBar vs{*this, "vs", forms::ScrollBar::Orientation::Vertical, &picFrame};
  forms::PictureBox picHideIt{*this, "picHideIt", &picFrame};
  forms::Frame frameParameters{*this, "frameParameters"};
  forms::Label lblBrightnessText{*this, "lblBrightnessText", &frameParameters};
  forms::Slider slBrightness{*this, "slBrightness", &frameParameters};
  forms::Label lblBrightnessValue{*this, "lblBrightnessValue", &frameParameters};
  forms::Label lblSaturationText{*this, "lblSaturationText", &frameParameters};
  forms::Slider slSaturation{*this, "slSaturation", &frameParameters};
  forms::Label lblSaturationValue{*this, "lblSaturationValue", &frameParameters};
  forms::Label lblHueText{*this, "lblHueText", &frameParameters};
  forms::Slider slHue{*this, "slHue", &frameParameters};
  forms::Label lblHueValue{*this, "lblHueValue", &frameParameters};
  forms::PictureBox picBand{*this, "picBand", &frameParameters};
  forms::Image imgBand{*this, "imgBand", &frameParameters};
  forms::Frame frameQF{*this, "frameQF", &frameParameters};
  forms::TextBox txtQF{*this, "txtQF", &frameQF};
  forms::ScrollBar vsQF{*this, "vsQF", forms::ScrollBar::Orientation::Vertical, &frameQF};
  forms::CommandButton btnReset{*this, "btnReset", &frameParameters};
  forms::Frame frameMenu{*this, "frameMenu"};
  forms::CommandButton btnOpen{*this, "btnOpen", &frameMenu};
  forms::CommandButton btnSave{*this, "btnSave", &frameMenu};
  forms::CommandButton btnSaveAs{*this, "btnSaveAs", &frameMenu};
  forms::CommandButton btnAbout{*this, "btnAbout", &frameMenu};
  forms::CommandButton btnHelp{*this, "btnHelp", &frameMenu};
  forms::CommandButton btnCancel{*this, "btnCancel", &frameMenu};
  forms::CommonDialog cd{*this, "cd"};

  // The open image; read by the session player and the tests.
  const ImageDocument& Document() const { return m_document; }
  const ColourBand& Band() const { return m_band; }

  // Opens a file as the Open command does once it is chosen: the image named on a command line.
  void OpenChosenImage(std::int32_t kind, const std::string& target);

  // Window services of the image document.
  void UpdateCaption(bool withImage);
  void EnableImageCommands(bool enabled);
  void RefreshColourBand();

 private:
  // _Load
  void Form_Load() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;
  void Form_Unload(bool& cancel) override;
  void StartUpFailed(const modSharedCode::ErrorReport& error);
  void btnAbout_Click();
  void btnHelp_Click();
  void btnCancel_Click();

  // _Sliders
  void slBrightness_Scroll();
  void slBrightness_Change();
  void slSaturation_Scroll();
  void slSaturation_Change();
  void slHue_Scroll();
  void slHue_Change();
  void ShowSliderValues();
  void ApplySliderChange();
  void RecolourImage();
  void ResetSliders();
  void txtQF_KeyPress(int& keyAscii);
  void txtQF_Change();
  void vsQF_Change();
  SliderSettings Tones() const;

  // _Layout
  void Form_Resize() override;
  void LayOutImage();
  void hs_Change();
  void vs_Change();

  // _Open
  bool ChooseImageToOpen(std::int32_t& kind, std::string& target);
  void OpenImage();
  bool CloseImage();
  void btnOpen_Click();
  void btnReset_Click();
  void ShowWorkingFile();

  // _Save
  bool SaveImage();
  bool ChooseSaveAsTarget(std::int32_t& kind, std::string& target, bool& replaces);
  void btnSave_Click();
  void btnSaveAs_Click();
  void FinishSave();

  // _Selection
  void OpenSelectedImage();

  ImageDocument m_document;
  ColourBand m_band;
  image_viewport::Layout m_viewport;
  std::string PreviousQualityText;
  bool m_resettingSliders = false;
};
