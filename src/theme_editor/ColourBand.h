#pragma once
// The colour band of both editor windows: a strip of reference colours from the program's
// resources, shown as it is in `imgBand` and recoloured with the slider settings in `picBand`
// by a Colorizer of its own that lives as long as the window. It is refreshed while a slider is
// dragged, when recolouring the real images would be too slow.

#include <string>

#include "colorizer/colorizer_interface.h"
#include "com/com_ptr.h"
#include "forms/picture_box.h"

class ColourBand {
 public:
  // SetUpColourBand: writes "ColorBand.jpg" into the temporary folder (ending with "\"), shows
  // it, creates the band's Colorizer and refreshes. Raises what fails, error 429 when the
  // Colorizer cannot be created: a failure of the window's load.
  void SetUp(const std::string& tempFolder, forms::Image& imgBand, forms::PictureBox& picBand, int brightness,
             int saturation, int hue);
  // RefreshColourBand, from the slider values (brightness and saturation 0 to 400, hue in
  // degrees). Any failure, and a refresh before SetUp, leaves picBand's picture as it was.
  void Refresh(int brightness, int saturation, int hue);
  // The two band files go when the window closes.
  void DeleteFiles() const;

  const std::string& SourceFile() const { return m_sourceFile; }  // BandSourceFile
  const std::string& ResultFile() const { return m_resultFile; }  // BandResultFile

 private:
  std::string m_sourceFile;
  std::string m_resultFile;
  com::ComPtr<IColorizer> m_colorizer;
  forms::PictureBox* m_picBand = nullptr;
};
