#pragma once
// The Colorizer's behaviour behind its COM interface: the properties a caller sets and the
// run that reads SourceFile and writes DestinationFile, recoloured, in the source's format.
// The values stay set between runs; failures raise win::VbError as listed in
// colorizer_interface.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "colorizer/color_transform.h"
#include "colorizer/history_cache.h"
#include "imaging/jpeg_writer.h"

namespace colorizer {

class Colorizer {
 public:
  Colorizer();

  const std::string& SourceFile() const { return m_sourceFile; }
  void SourceFile(std::string_view windowsPath) { m_sourceFile = windowsPath; }
  const std::string& DestinationFile() const { return m_destinationFile; }
  void DestinationFile(std::string_view windowsPath) { m_destinationFile = windowsPath; }

  void Hue(double degrees);
  void Saturation(double factor);
  // The two auxiliary values have no meaning in this component; callers always pass 0.0.
  void AuxiliaryValue1(double) {}
  void Brightness(double factor);
  void AuxiliaryValue2(double) {}
  void JpegQuality(int quality);
  // Told every byte each later run writes to DestinationFile, as it is made; empty for none.
  void OutputWatch(imaging::OutputWatch watch) { m_watch = std::move(watch); }
  // Whether later runs keep a JPEG's pixels for a chain; true until set.
  void KeepPixels(bool keep) { m_keepPixels = keep; }

  void Colorize();

 private:
  std::string m_sourceFile;
  std::string m_destinationFile;
  ToneValues m_tone;
  int m_jpegQuality;
  HistoryCache m_history;
  imaging::OutputWatch m_watch;
  bool m_keepPixels = true;
};

}  // namespace colorizer
