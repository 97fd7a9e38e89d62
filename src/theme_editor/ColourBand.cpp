/*
 * Shows a reference strip and a recoloured copy of it. SetUp writes the strip to a file, points
 * the Colorizer at the source and result files and ends with a first Refresh; later refreshes pass
 * on only the three tone values, recolour, and load the result file.
 */
#include "theme_editor/ColourBand.h"

#include <exception>
#include <span>
#include <string_view>

#include "com/create_object.h"
#include "forms/constants.h"
#include "forms/screen.h"
#include "resources/modResources.h"
#include "shared/diagnostic_log.h"
#include "win/files.h"

void ColourBand::SetUp(const std::string& tempFolder, forms::Image& imgBand, forms::PictureBox& picBand, int brightness,
                       int saturation, int hue) {
  modSharedCode::LogLine("Loading color band image...");
  m_sourceFile = tempFolder + "ColorBand.jpg";
  m_resultFile = tempFolder + "pColorBand.jpg";
  const std::span<const std::uint8_t> bytes = modResources::LoadResData(101, "COLORBAND");
  forms::Screen::SetMousePointer(forms::vbHourglass);
  try {
    win::WriteAllBytes(m_sourceFile, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (...) {
    // Without this reset the hourglass would stay after a failed write.
    forms::Screen::SetMousePointer(forms::vbDefault);
    throw;
  }
  forms::Screen::SetMousePointer(forms::vbDefault);

  modSharedCode::LogLine("Showing color band image...");
  imgBand.SetPicture(forms::LoadPicture(m_sourceFile));
  modSharedCode::LogLine("Loading colorizer for the band...");
  m_colorizer = com::CreateObjectAs<IColorizer>(kColorizerProgId);
  modSharedCode::LogLine("Setting colorizer properties...");
  m_colorizer->SourceFile(m_sourceFile);
  m_colorizer->DestinationFile(m_resultFile);
  m_colorizer->AuxiliaryValue1(0.0);
  m_colorizer->AuxiliaryValue2(0.0);
  // Borrowed, not owned: the picture box must outlive the refreshes. It is set only once the
  // Colorizer is configured, so when a first SetUp fails earlier, Refresh does nothing.
  m_picBand = &picBand;
  Refresh(brightness, saturation, hue);
}

void ColourBand::Refresh(int brightness, int saturation, int hue) {
  if (!m_colorizer || !m_picBand) return;
  try {
    m_colorizer->Hue(static_cast<double>(hue));
    // The Colorizer takes factors: a slider at 150 becomes 1.5. Hue is passed on in degrees.
    m_colorizer->Saturation(static_cast<double>(saturation) / 100.0);
    m_colorizer->Brightness(static_cast<double>(brightness) / 100.0);
    m_colorizer->Colorize();
    m_picBand->SetPicture(forms::LoadPicture(m_resultFile));
  } catch (const std::exception&) {
  }
}

void ColourBand::DeleteFiles() const {
  for (const std::string* file : {&m_sourceFile, &m_resultFile}) {
    // Each file has its own try, so failing to delete one does not keep the other.
    try {
      if (!file->empty() && win::FileExists(*file)) win::DeleteFile(*file);
    } catch (const std::exception&) {
    }
  }
}
