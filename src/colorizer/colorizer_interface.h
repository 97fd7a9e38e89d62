#pragma once
// The Colorizer component as its callers see it: created by ProgID through com::CreateObject and
// used through IColorizer only. It reads one image file (GIF, JPEG, PNG or BMP) and writes it
// recoloured in the same format: hue rotated by `Hue` degrees, saturation and brightness
// multiplied by their factors (HSB model). Values stay set between runs of one instance.
//
// Failures raise win::VbError, through the interface call, with these numbers:
//   5    Colorize without SourceFile or DestinationFile ("SourceFile is not set", ...)
//   380  a value outside its range: Hue not finite, Saturation or Brightness outside 0.0 to 4.0,
//        JpegQuality outside 1 to 100 ("Invalid property value"); the old value stays
//   481  the source is not a GIF, JPEG, PNG or BMP image, or is damaged: truncated, a palette
//        or transparency index outside its colour table, a size beyond 65535 pixels a side or
//        100 million pixels, a CMYK JPEG; the description names the problem
//   53, 76, 70, 75, 61  the source is missing, a folder is missing, access is denied, the file
//        cannot be read or written, the disk is full (the standard descriptions)
//   7    out of memory; 51 any other internal failure
// A failed Colorize leaves DestinationFile as it was.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "com/guid.h"
#include "com/unknown.h"

inline constexpr std::string_view kColorizerProgId = "Tinctoria.Colorizer";
inline constexpr com::CLSID CLSID_Colorizer = com::GuidLiteral("{5CC1385E-5014-4A1A-9B22-A956B2BD7ED3}");

struct IColorizer : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{BDF4979F-252D-4DD2-A83A-C8089B82BB92}");
  using Base = com::IUnknown;

  // Windows paths; reading gives back the path last written.
  virtual std::string SourceFile() = 0;
  virtual void SourceFile(std::string_view path) = 0;
  virtual std::string DestinationFile() = 0;
  virtual void DestinationFile(std::string_view path) = 0;

  // Reads SourceFile and, before it returns, writes DestinationFile completely (created or
  // replaced) in the source's format, even with neutral values. The two may name the same
  // file. A chain of runs, each reading what the one before wrote, decodes a JPEG once.
  virtual void Colorize() = 0;

  virtual void Hue(double degrees) = 0;                // -180 to 180 from the sliders; 0 = unchanged
  virtual void Saturation(double factor) = 0;          // 0.0 to 4.0; 1.0 = unchanged
  virtual void AuxiliaryValue1(double value) = 0;      // no meaning here; callers pass 0.0
  virtual void Brightness(double factor) = 0;          // 0.0 to 4.0; 1.0 = unchanged
  virtual void AuxiliaryValue2(double value) = 0;      // no meaning here; callers pass 0.0
  virtual void JpegQuality(std::int16_t quality) = 0;  // 1 to 100; 75 until set
};

// Beside IColorizer, for a caller that shows what a run writes: the destination's bytes as they
// are made, so that it can read them (decode the picture) while the rest is still being made.
struct IColorizerOutputSink : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{7A7F566D-3F99-4412-B415-7CDE48AF20F9}");
  using Base = com::IUnknown;

  // The destination file's next bytes, in order, from one thread at a time. Must not raise.
  virtual void Write(std::span<const std::uint8_t> bytes) noexcept = 0;
};

struct IColorizerOutput : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{7DB65FFB-0DB1-4E32-B98B-EB3CC48B6355}");
  using Base = com::IUnknown;

  // Each later Colorize gives `sink` every byte it writes to DestinationFile, as it is made
  // (nullptr: to none). They are the whole file only when Colorize returned without an error.
  virtual void OutputSink(IColorizerOutputSink* sink) = 0;
};

// What an instance keeps between runs. A caller that makes a single run (the command line)
// says it needs nothing kept: a large JPEG is then held only band by band, where a chain's
// next run, reading the file, would decode it again.
struct IColorizerHistory : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{DF331AC2-4CED-4160-88FC-F894858C1571}");
  using Base = com::IUnknown;

  // Whether each later Colorize keeps the JPEG pixels it wrote; true until set.
  virtual void KeepPixels(bool keep) = 0;
};
