#include "colorizer/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "win/file_descriptor.h"
#include "win/leftovers.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace colorizer {
namespace fs = std::filesystem;
using win::FileDescriptor;
namespace {

[[noreturn]] void RaiseForErrno(int error, int notFound) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      throw win::VbError(notFound);
    case EACCES:
    case EPERM:
    case EROFS:
      throw win::VbError(win::vbErrPermissionDenied);
    case ENOSPC:
    case EDQUOT:
      throw win::VbError(win::vbErrDiskFull);
    case ENOMEM:
      throw win::VbError(win::vbErrOutOfMemory);
    default:
      throw win::VbError(win::vbErrPathFileAccess);
  }
}

FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
          static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

}  // namespace

fs::path NativeImagePath(std::string_view windowsPath) {
  fs::path native = windowsPath.empty() ? fs::path() : win::NativePath(windowsPath);
  if (native.empty()) throw win::VbError(win::vbErrPathNotFound);
  return native;
}

std::optional<FileIdentity> IdentifyFile(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return IdentityOf(st);
}

namespace {

// Enough for any format's signature, and a first piece for the decoder.
constexpr std::size_t kHeadBytes = 64 * 1024;
constexpr std::size_t kPieceBytes = 256 * 1024;

// Reads up to `size` bytes; fewer only at the end of the file. Returns -1 with errno set.
ssize_t ReadFully(int fd, std::uint8_t* into, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, into + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;  // shrunk while being read: what is there is the file
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

ImageFileStream::ImageFileStream(const fs::path& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (m_fd.Get() < 0) RaiseForErrno(errno, win::vbErrFileNotFound);
  struct stat st {};
  if (::fstat(m_fd.Get(), &st) != 0) RaiseForErrno(errno, win::vbErrFileNotFound);
  if (!S_ISREG(st.st_mode)) throw win::VbError(win::vbErrPathFileAccess);
  if (static_cast<std::uint64_t>(st.st_size) > kMaxImageFileBytes)
    throw win::VbError(win::vbErrInvalidPicture, "Image file too large");
  m_size = static_cast<std::uint64_t>(st.st_size);
  m_identity = IdentityOf(st);
  m_buffer.resize(std::min<std::size_t>(kHeadBytes, static_cast<std::size_t>(m_size)));
  const ssize_t head = ReadFully(m_fd.Get(), m_buffer.data(), m_buffer.size());
  if (head < 0) RaiseForErrno(errno, win::vbErrFileNotFound);
  m_headBytes = static_cast<std::size_t>(head);
}

std::vector<std::uint8_t> ImageFileStream::ReadAll() {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(m_size));
  std::copy_n(m_buffer.begin(), std::min(m_headBytes, bytes.size()), bytes.begin());
  std::size_t done = std::min(m_headBytes, bytes.size());
  if (done == m_buffer.size()) {
    const ssize_t rest = ReadFully(m_fd.Get(), bytes.data() + done, bytes.size() - done);
    if (rest < 0) RaiseForErrno(errno, win::vbErrFileNotFound);
    done += static_cast<std::size_t>(rest);
  }
  bytes.resize(done);
  return bytes;
}

std::span<const std::uint8_t> ImageFileStream::NextBytes() noexcept {
  if (!m_headGiven) {
    m_headGiven = true;
    return Head();
  }
  if (m_readError != 0 || m_headBytes < kHeadBytes) return {};
  if (m_buffer.size() < kPieceBytes) m_buffer.resize(kPieceBytes);
  const ssize_t n = ReadFully(m_fd.Get(), m_buffer.data(), m_buffer.size());
  if (n < 0) {
    m_readError = errno;
    return {};
  }
  return std::span(m_buffer).first(static_cast<std::size_t>(n));
}

void ImageFileStream::RaiseReadError() const {
  if (m_readError != 0) RaiseForErrno(m_readError, win::vbErrFileNotFound);
}

FileContent ReadImageFile(const fs::path& path) {
  ImageFileStream file(path);
  FileContent content;
  content.identity = file.Identity();
  content.bytes = file.ReadAll();
  return content;
}

// No fsync: the destinations are working copies that the editors copy elsewhere to save, and
// a flush per run would cost more than recolouring a theme's small images. The rename keeps
// every failure of this process from leaving a damaged destination; ext4's flush before a
// replacing rename covers a power cut.
namespace {

// A durable replacement has the file system write its content out when it replaces the old
// file; started a piece at a time while the file is made, that is mostly done by then.
constexpr std::uint64_t kFlushPieceBytes = 256 * 1024;

}  // namespace

ImageFileReplacement::ImageFileReplacement(fs::path path, Replacement replacement)
    : m_path(std::move(path)), m_replacement(replacement) {}

ImageFileReplacement::~ImageFileReplacement() {
  if (m_fd < 0 && m_temporary.empty()) return;
  if (m_fd >= 0) ::close(m_fd);
  ::unlink(m_temporary.c_str());
}

void ImageFileReplacement::Write(std::span<const std::uint8_t> bytes) {
  if (m_fd < 0) {
    // A missing folder shows as ENOENT or ENOTDIR here: error 76.
    std::string temporary = win::SiblingTemporaryTemplate(m_path);
    m_fd = ::mkstemp(temporary.data());
    if (m_fd < 0) RaiseForErrno(errno, win::vbErrPathNotFound);
    m_temporary = std::move(temporary);
    struct stat existing {};
    ::fchmod(m_fd, ::stat(m_path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644);
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseForErrno(errno, win::vbErrPathNotFound);
    done += static_cast<std::size_t>(n);
  }
  m_written += bytes.size();
  if (m_replacement == Replacement::Durable && m_written - m_flushed >= kFlushPieceBytes) {
    ::sync_file_range(m_fd, static_cast<off_t>(m_flushed), static_cast<off_t>(m_written - m_flushed),
                      SYNC_FILE_RANGE_WRITE);
    m_flushed = m_written;
  }
}

void ImageFileReplacement::Commit() {
  if (m_fd < 0) Write({});
  const int closed = ::close(std::exchange(m_fd, -1));
  if (closed != 0) RaiseForErrno(errno, win::vbErrPathNotFound);
  // The swap leaves the old content under the temporary name; a file system without it, or a
  // file gone meanwhile, gets the plain rename.
  if (m_replacement == Replacement::Swap &&
      ::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_path.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(m_temporary.c_str());
    m_temporary.clear();
    return;
  }
  if (::rename(m_temporary.c_str(), m_path.c_str()) != 0) RaiseForErrno(errno, win::vbErrPathNotFound);
  m_temporary.clear();
}

void ReplaceImageFile(const fs::path& path, std::span<const std::uint8_t> bytes, Replacement replacement) {
  ImageFileReplacement file(path, replacement);
  file.Write(bytes);
  file.Commit();
}

}  // namespace colorizer
