#pragma once
// Reading the source and writing the destination of a run. The destination is replaced by
// renaming a finished sibling file over it, so a failed run never leaves a partial or empty
// file where an image was.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/jpeg_reader.h"
#include "win/file_descriptor.h"

namespace colorizer {

// What tells a file apart from any later content at the same place: a rewrite, a rename or
// a replacement all change the inode or its change time, which no caller can set back.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// A source larger than this cannot be an image within the size bounds of the codecs.
inline constexpr std::uint64_t kMaxImageFileBytes = std::uint64_t{1} << 30;

// The native path of a Windows path; raises win::VbError(76) for an empty or unusable one.
std::filesystem::path NativeImagePath(std::string_view windowsPath);

// Nothing when the file cannot be looked at (missing, a folder, no access).
std::optional<FileIdentity> IdentifyFile(const std::filesystem::path& path);

struct FileContent {
  std::vector<std::uint8_t> bytes;
  FileIdentity identity;
};

// Raises win::VbError: 53 missing, 70 no access, 75 not a regular file or unreadable, 481 too
// large to be an image.
FileContent ReadImageFile(const std::filesystem::path& path);

// A source file read a piece at a time as a decoder asks for it, so that a large one is never
// held whole and decoding starts with its first bytes. Opening raises as ReadImageFile does.
class ImageFileStream final : public imaging::JpegByteSource {
 public:
  explicit ImageFileStream(const std::filesystem::path& path);

  std::uint64_t Size() const { return m_size; }
  const FileIdentity& Identity() const { return m_identity; }
  // The first bytes, enough to tell the format.
  std::span<const std::uint8_t> Head() const { return std::span(m_buffer).first(m_headBytes); }
  // The whole file, before any NextBytes; raises as ReadImageFile does.
  std::vector<std::uint8_t> ReadAll();

  // The head, then the rest piece by piece, each valid until the next call; empty at the end
  // of the file or when a read fails.
  std::span<const std::uint8_t> NextBytes() noexcept override;
  // Raises the error a failed read met, if one did.
  void RaiseReadError() const;

 private:
  win::FileDescriptor m_fd;
  std::uint64_t m_size = 0;
  FileIdentity m_identity;
  std::vector<std::uint8_t> m_buffer;
  std::size_t m_headBytes = 0;
  bool m_headGiven = false;
  int m_readError = 0;
};

// How a replacement stands a power cut. Durable: the file system writes the new content out
// before the rename takes effect (ext4 does so when a rename replaces a file), so the path
// holds the old or the new image afterwards. Swap: the two files trade places at once and the
// new content is written out later; for a file that holds nothing but an intermediate result
// of the same work, where that flush would cost more than the work.
enum class Replacement { Durable, Swap };

// Writes `bytes` to a sibling temporary file and puts it in the place of `path`, keeping the
// permissions of the file it replaces. Raises win::VbError (76 when the folder is missing)
// and leaves `path` as it was on any failure.
void ReplaceImageFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      Replacement replacement = Replacement::Durable);

// The same written piece by piece while the file is being made, so that writing it out
// overlaps making it: the sibling is made at the first Write, Commit puts it in place, and
// a replacement never committed leaves `path` as it was. Raises as ReplaceImageFile does.
class ImageFileReplacement {
 public:
  ImageFileReplacement(std::filesystem::path path, Replacement replacement);
  ~ImageFileReplacement();
  ImageFileReplacement(const ImageFileReplacement&) = delete;
  ImageFileReplacement& operator=(const ImageFileReplacement&) = delete;

  void Write(std::span<const std::uint8_t> bytes);
  std::uint64_t Written() const { return m_written; }
  void Commit();

 private:
  std::filesystem::path m_path;
  Replacement m_replacement;
  std::string m_temporary;
  int m_fd = -1;
  std::uint64_t m_written = 0;
  std::uint64_t m_flushed = 0;
};

}  // namespace colorizer
