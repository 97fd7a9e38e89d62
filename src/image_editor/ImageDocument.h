#pragma once
// The one image the image editor recolours. The image is never edited in place: an untouched
// pristine copy (what the Colorizer reads) and a working file (what it writes and the window
// shows) live in a folder of this document's own under the temporary folder, so that nothing
// else there (the colour band, another image of the same name, a file the user keeps in the
// temporary folder) is ever overwritten or deleted. Saving writes the working file to where the
// image came from; the pristine copy follows only once that worked. The copies are made again
// from the image whenever they are needed, so they are never flushed to disk.
//
// Failures raise win::VbError; the window turns them into its messages and log lines.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colorizer/colorizer_interface.h"
#include "forms/picture.h"
#include "frontpage/web.h"

// Where the image came from; also the web file dialog's FileSelected.
enum ImageSourceKind : std::int32_t { kSourceNone = 0, kSourceWeb = 1, kSourceDisk = 2 };

// Slider values: brightness and saturation 0 to 400 (neutral 100), hue -180 to 180 degrees.
struct SliderSettings {
  int brightness = 100;
  int saturation = 100;
  int hue = 0;

  bool operator==(const SliderSettings&) const = default;
};

class ImageDocument {
 public:
  // Copies a web document to a local file; false when it could not (vtiGetDocToFile).
  using WebFetch = std::function<bool(const std::string& address, const std::string& localFile)>;

  ImageDocument() = default;
  ~ImageDocument();
  ImageDocument(const ImageDocument&) = delete;
  ImageDocument& operator=(const ImageDocument&) = delete;

  std::int32_t SourceKind = kSourceNone;
  // A web address ("/") or a disk path ("\"); empty when the image may only be saved as.
  std::string TargetPath;
  std::string ImageName;
  std::string TempFolder;  // ends with "\"
  std::string PristineCopy;
  std::string WorkingFile;  // empty: no image is open
  std::int32_t ChangeCount = 0;
  bool IsJpeg = false;

  // No image, no source.
  void Clear();
  // Empties the source and the copies' names after a failed opening; the files stay.
  void Forget();

  // Brings the image at TargetPath in: the pristine copy (fetched from the web or copied from
  // disk) and the working file beside it. False, with the document forgotten, when the web
  // could not give the image. Raises error 64 for a name that would leave the copies' folder
  // (a "\", "/" or ".." in it, a control character in the address).
  bool MakeCopies(const WebFetch& fetchWebDocument);

  // One Colorizer run from the pristine copy with the absolute settings, so effects never add up.
  // Gives the working file's new picture, decoded while the run was still writing the file.
  // Nothing (and no run) when the run before had the same settings and the copies were not
  // touched since: the working file, and the picture that shows it, hold this run's result.
  forms::StdPicture Recolour(const SliderSettings& tones, std::int16_t jpegQuality);
  // The working file's picture, as the picture loader gives it.
  forms::StdPicture WorkingPicture();
  // The working file becomes the pristine copy again.
  void RevertWorkingFile();

  // Writes the working file to TargetPath (over the disk file, or into its web folder), then
  // makes it the pristine copy. A failure leaves the target's old file and the pristine copy.
  void Save(fp::Web* activeWeb);
  // Save under a new target of the kind given: the fields change only once it was written.
  // `replaces`: the target is a file the user agreed to replace; otherwise a file found there by
  // the time it is written is kept, and the save fails with error 58.
  void SaveAs(std::int32_t kind, const std::string& target, bool replaces, fp::Web* activeWeb);

  // Deletes the copies (never the user's own file) and empties their names.
  void DeleteCopies();

 private:
  // The folder of the copies, made on first use.
  const std::string& CopiesFolder();
  void RemoveCopiesFolder();
  void WriteToTarget(std::int32_t kind, const std::string& target, const std::string& name, bool replaces,
                     fp::Web* activeWeb);

  std::filesystem::path m_copiesNative;
  std::string m_copiesFolder;  // Windows path ending with "\"

  // What the working file holds since the last run, until the copies are touched otherwise.
  struct Run {
    SliderSettings tones;
    std::int16_t jpegQuality = 0;
    bool operator==(const Run&) const = default;
  };
  std::optional<Run> m_lastRun;

  // The working file's last two pictures. Once the last is shown, the one before is shown no
  // more, and the next run decodes into its pixels.
  forms::StdPicture Keep(std::shared_ptr<imaging::Picture> picture);
  std::vector<std::uint8_t> PixelsShownNoMore();
  void ForgetPictures();
  std::shared_ptr<imaging::Picture> m_shown;
  std::shared_ptr<imaging::Picture> m_shownBefore;
};

// The text after the last separator ("/" for the web, "\" for a disk path).
std::string ImageNameOf(std::int32_t kind, const std::string& target);
