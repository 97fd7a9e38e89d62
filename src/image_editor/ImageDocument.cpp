/*
 * Takes one image through copying, recolouring and saving. MakeCopies turns TargetPath into a
 * pristine copy and a working file; Recolour reads the first and rewrites the second, and both
 * saves send the working file out before they renew the pristine copy. The methods share
 * m_lastRun, which each step that touches the copies must reset, or Recolour would skip a run that
 * is needed. TempFolder has to be set before the first call that needs the copies' folder.
 */
#include "image_editor/ImageDocument.h"

#include <cstdlib>
#include <memory>
#include <system_error>
#include <utility>

#include "com/create_object.h"
#include "com/object.h"
#include "imaging/picture_stream.h"
#include "shared/diagnostic_log.h"
#include "shared/path_utilities.h"
#include "win/ansi_text.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace {

namespace fs = std::filesystem;

bool HasControlCharacter(const std::string& text) {
  // Without the cast, a byte of 0x80 or more is negative where char is signed, and an accented
  // letter would count as a control character.
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// The copies are named after the image inside their own folder: a name that would reach
// anywhere else is refused before anything is written.
void RequireSafeName(const std::string& name, const std::string& target) {
  // ImageNameOf cuts only at the separator of its kind, so the other one can survive: the web
  // address "pics/a\b.gif" yields "a\b.gif", refused here. An address that ends in its separator
  // yields an empty name.
  if (name.empty() || name.find_first_of("\\/") != std::string::npos || !win::StaysInsideFolder(name) ||
      HasControlCharacter(target))
    throw win::VbError(win::vbErrBadFileName);
}

// Hands what the Colorizer writes to the picture being decoded from it.
class PictureSink final : public com::Object<IColorizerOutputSink> {
 public:
  explicit PictureSink(imaging::PictureStream& picture) : m_picture(picture) {}
  void Write(std::span<const std::uint8_t> bytes) noexcept override { m_picture.Append(bytes); }

 private:
  // Not owned: the stream must outlive every Write.
  imaging::PictureStream& m_picture;
};

// A view, not a copy, valid only while the string lives. Recolour passes a temporary, which lasts
// until its whole statement is done.
std::span<const std::uint8_t> BytesOf(const std::string& file) {
  return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

}  // namespace

std::string ImageNameOf(std::int32_t kind, const std::string& target) {
  // For the web, "images/logo.gif" gives "logo.gif"; a target without the separator comes back
  // whole.
  const std::size_t last = target.rfind(kind == kSourceWeb ? '/' : '\\');
  return last == std::string::npos ? target : target.substr(last + 1);
}

ImageDocument::~ImageDocument() { RemoveCopiesFolder(); }

void ImageDocument::Clear() {
  m_lastRun.reset();
  ForgetPictures();
  TargetPath.clear();
  WorkingFile.clear();
  PristineCopy.clear();
  ChangeCount = 0;
  SourceKind = kSourceNone;
}

// Unlike Clear, leaves ChangeCount as it was.
void ImageDocument::Forget() {
  m_lastRun.reset();
  ForgetPictures();
  TargetPath.clear();
  PristineCopy.clear();
  WorkingFile.clear();
  SourceKind = kSourceNone;
}

const std::string& ImageDocument::CopiesFolder() {
  // The folder is looked for again on each call, so one deleted in the meantime is replaced by a
  // new one.
  if (!m_copiesFolder.empty() && win::FolderExists(m_copiesFolder)) return m_copiesFolder;
  std::string pattern = (win::NativePath(TempFolder) / "ImageTinctoria-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw win::VbError(win::vbErrPathFileAccess);
  m_copiesNative = pattern;
  // The same folder is kept in two spellings: the native path for std::filesystem, the Windows
  // path for the win functions.
  m_copiesFolder = TempFolder + m_copiesNative.filename().string() + "\\";
  return m_copiesFolder;
}

void ImageDocument::RemoveCopiesFolder() {
  if (m_copiesNative.empty()) return;
  // Only what this document left behind, and only when nothing else lies there.
  std::error_code ec;
  // Upload goes first, as it would keep its parent from being empty. A failed removal lands in ec
  // and is ignored.
  fs::remove(m_copiesNative / "Upload", ec);
  fs::remove(m_copiesNative, ec);
  m_copiesNative.clear();
  m_copiesFolder.clear();
}

bool ImageDocument::MakeCopies(const WebFetch& fetchWebDocument) {
  if (SourceKind == kSourceDisk)
    modSharedCode::LogLine("Opening disk image " + TargetPath + "...");
  else
    modSharedCode::LogLine("Opening web image " + TargetPath + "...");
  m_lastRun.reset();
  ImageName = ImageNameOf(SourceKind, TargetPath);
  RequireSafeName(ImageName, TargetPath);
  const std::string& folder = CopiesFolder();
  PristineCopy = folder + ImageName;
  WorkingFile = folder + "Temp" + ImageName;
  if (SourceKind == kSourceDisk) {
    win::CopyScratchFile(TargetPath, PristineCopy);
  } else if (!fetchWebDocument(TargetPath, PristineCopy)) {
    // Empties the names set above, so that WorkingFile does not speak of an open image.
    Forget();
    return false;
  }
  // Made from the local copy, so a web image is fetched only once and both files start out
  // identical.
  win::CopyScratchFile(PristineCopy, WorkingFile);
  IsJpeg = modSharedCode::IsJpegFile(PristineCopy);
  return true;
}

forms::StdPicture ImageDocument::Recolour(const SliderSettings& tones, std::int16_t jpegQuality) {
  const com::ComPtr<IColorizer> colorizer = com::CreateObjectAs<IColorizer>(kColorizerProgId);
  modSharedCode::LogLine("Processing file...");
  // Quality counts as 0 unless the image is a JPEG: moving it from 80 to 60 on a GIF still
  // compares equal and causes no run.
  const Run run{tones, IsJpeg ? jpegQuality : std::int16_t{0}};
  if (m_lastRun == run) return nullptr;
  // Reset before the run and set again only at the end: if anything in between throws, the working
  // file may be incomplete, and the same settings must run again.
  m_lastRun.reset();
  // Written into only while Colorize runs.
  imaging::PictureStream stream(PixelsShownNoMore());
  if (const com::ComPtr<IColorizerOutput> output = colorizer.TryAs<IColorizerOutput>())
    output->OutputSink(com::MakeObject<PictureSink>(stream).Get());
  // Hue is passed in degrees as it stands, the other two as factors: slider value 100 becomes 1.0
  // and 250 becomes 2.5.
  colorizer->Hue(static_cast<double>(tones.hue));
  colorizer->Saturation(static_cast<double>(tones.saturation) / 100.0);
  colorizer->AuxiliaryValue1(0.0);
  colorizer->Brightness(static_cast<double>(tones.brightness) / 100.0);
  colorizer->AuxiliaryValue2(0.0);
  colorizer->DestinationFile(WorkingFile);
  colorizer->SourceFile(PristineCopy);
  if (IsJpeg) colorizer->JpegQuality(jpegQuality);
  colorizer->Colorize();
  // The picture is the file's: the bytes decoded are checked against what was written.
  forms::StdPicture shown =
      Keep(std::make_shared<imaging::Picture>(stream.Finish(BytesOf(win::ReadAllBytes(WorkingFile)))));
  m_lastRun = run;
  return shown;
}

forms::StdPicture ImageDocument::WorkingPicture() {
  return Keep(std::make_shared<imaging::Picture>(imaging::LoadPicture(std::string_view(WorkingFile))));
}

forms::StdPicture ImageDocument::Keep(std::shared_ptr<imaging::Picture> picture) {
  // With A and B held, keeping C leaves B and C, and lets go of A.
  m_shownBefore = std::exchange(m_shown, picture);
  return picture;
}

std::vector<std::uint8_t> ImageDocument::PixelsShownNoMore() {
  // Held by nobody else, the picture before last is shown nowhere.
  const std::shared_ptr<imaging::Picture> before = std::exchange(m_shownBefore, nullptr);
  // A count of 1 is the local pointer alone. With another holder the pixels must stay, since
  // moving them out would empty a picture still in use.
  if (!before || before.use_count() != 1) return {};
  return std::move(before->rgba);
}

void ImageDocument::ForgetPictures() {
  m_shown.reset();
  m_shownBefore.reset();
}

void ImageDocument::RevertWorkingFile() {
  m_lastRun.reset();
  win::CopyScratchFile(PristineCopy, WorkingFile);
}

void ImageDocument::WriteToTarget(std::int32_t kind, const std::string& target, const std::string& name,
                                  bool replaces, fp::Web* activeWeb) {
  if (kind == kSourceDisk) {
    modSharedCode::LogLine("Saving disk image...");
    win::CopyFile(WorkingFile, target, replaces);
    return;
  }
  modSharedCode::LogLine("Saving web image...");
  if (!activeWeb) throw win::VbError(win::vbErrObjectNotSet);
  // "images/logo.gif" asks for the folder "images"; a bare "logo.gif" asks for the empty name.
  const std::size_t slash = target.rfind('/');
  const com::ComPtr<fp::WebFolder> folder =
      activeWeb->LocateFolder(slash == std::string::npos ? std::string() : target.substr(0, slash));
  if (!folder) throw win::VbError(win::vbErrPathNotFound);
  // FrontPage names the added file after the local one, so the upload goes from a file of the
  // image's own name that is not the pristine copy.
  const std::string upload = CopiesFolder() + "Upload";
  if (!win::FolderExists(upload)) win::CreateFolder(upload);
  const std::string staged = upload + "\\" + name;
  win::CopyScratchFile(WorkingFile, staged);
  try {
    folder->Files()->Add(staged, replaces);
  } catch (...) {
    // Removed on failure too: a file left in Upload would keep RemoveCopiesFolder from removing
    // the folders.
    win::DeleteFile(staged);
    throw;
  }
  win::DeleteFile(staged);
}

void ImageDocument::Save(fp::Web* activeWeb) {
  // Saving with no known location is Save as; a save asked for without one fails.
  if (TargetPath.empty()) throw win::VbError(win::vbErrBadFileName);
  // The pristine copy is about to take over the recoloured image, so the same settings will give a
  // different result: brightness 150 would then brighten an already brightened image.
  m_lastRun.reset();
  WriteToTarget(SourceKind, TargetPath, ImageName, true, activeWeb);
  win::CopyScratchFile(WorkingFile, PristineCopy);
}

void ImageDocument::SaveAs(std::int32_t kind, const std::string& target, bool replaces, fp::Web* activeWeb) {
  const std::string name = ImageNameOf(kind, target);
  RequireSafeName(name, target);
  m_lastRun.reset();
  WriteToTarget(kind, target, name, replaces, activeWeb);
  const std::string pristine = CopiesFolder() + name;
  win::CopyScratchFile(WorkingFile, pristine);
  // The names are compared without case because "Logo.gif" and "logo.gif" are one file to Windows
  // paths: deleting the old name would delete the copy just written.
  if (!win::EqualsIgnoreCase(pristine, PristineCopy) && win::FileExists(PristineCopy)) win::DeleteFile(PristineCopy);
  // Reached only once the target and the new pristine copy are written. WorkingFile keeps its
  // former name.
  TargetPath = target;
  SourceKind = kind;
  ImageName = name;
  PristineCopy = pristine;
}

void ImageDocument::DeleteCopies() {
  m_lastRun.reset();
  ForgetPictures();
  for (std::string* copy : {&PristineCopy, &WorkingFile}) {
    const bool usersOwn = SourceKind == kSourceDisk && win::EqualsIgnoreCase(*copy, TargetPath);
    if (!copy->empty() && !usersOwn && win::FileExists(*copy)) win::DeleteFile(*copy);
    copy->clear();
  }
  // Comes last, since the folder can go only after the copies in it.
  RemoveCopiesFolder();
}
