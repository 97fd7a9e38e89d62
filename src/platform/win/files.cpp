#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <system_error>

#include "file_descriptor.h"
#include "leftovers.h"
#include "paths.h"
#include "vb_error.h"

namespace win {
namespace fs = std::filesystem;
namespace {

constexpr const char* kAttributeName = "user.DOSATTRIB";

[[noreturn]] void RaiseFor(const std::error_code& ec, int notFound = vbErrFileNotFound) {
  if (ec == std::errc::no_such_file_or_directory) throw VbError(notFound);
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
    throw VbError(vbErrPermissionDenied);
  if (ec == std::errc::file_exists) throw VbError(vbErrFileAlreadyExists);
  if (ec == std::errc::no_space_on_device) throw VbError(vbErrDiskFull);
  throw VbError(vbErrPathFileAccess);
}

fs::path Existing(std::string_view path, int notFound) {
  fs::path native = NativePath(path);
  std::error_code ec;
  if (native.empty() || !fs::exists(native, ec)) throw VbError(notFound);
  return native;
}

std::uint32_t StoredAttributes(const fs::path& native) {
  char buffer[32] = {};
  const ssize_t n = ::getxattr(native.c_str(), kAttributeName, buffer, sizeof buffer - 1);
  if (n <= 0) return 0;
  return static_cast<std::uint32_t>(std::strtoul(buffer, nullptr, 0));
}

// Never raises: a listed entry may be a link to nothing, or gone by the time it is looked at.
std::uint32_t AttributesOf(const fs::path& native) {
  std::uint32_t attributes =
      StoredAttributes(native) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
  const std::string name = native.filename().string();
  if (!name.empty() && name[0] == '.') attributes |= FILE_ATTRIBUTE_HIDDEN;
  std::error_code ec;
  if (fs::is_directory(native, ec)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (::access(native.c_str(), W_OK) != 0 && errno == EACCES) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

void WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseFor(std::error_code(errno, std::generic_category()));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void CopyBytes(int from, int to) {
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(from, chunk, sizeof chunk);
    if (n == 0) return;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw VbError(errno == EISDIR ? vbErrPathFileAccess : vbErrDeviceIO);
    }
    WriteFully(to, std::string_view(chunk, static_cast<std::size_t>(n)));
  }
}

// Whether a replacement is flushed to disk before it takes the place of the old file.
enum class Flush { ToDisk, Later };
// Whether the finished file may take the place of one that is there by then.
enum class OldFile { Replace, Keep };

// Gives the finished temporary the target's name; with OldFile::Keep only where no file has it,
// in one step, so that a file made there after the caller looked is never replaced (EEXIST). A
// file system that cannot rename so gets a hard link, which fails in the same way, and the
// temporary's name goes after; one without either is looked at just before the rename.
int RenameInto(const fs::path& temporary, const fs::path& target, OldFile old) {
  if (old == OldFile::Replace) return ::rename(temporary.c_str(), target.c_str());
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::link(temporary.c_str(), target.c_str()) == 0) {
    ::unlink(temporary.c_str());
    return 0;
  }
  if (errno != EPERM && errno != EOPNOTSUPP) return -1;
  struct stat there {};
  if (::lstat(target.c_str(), &there) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(temporary.c_str(), target.c_str());
}

// Writes a sibling temporary file through `write` and renames it over `path`, so that a failed
// write (a full disk) leaves the old content whole. Flushed to disk first, with the folder after
// the rename, a crash leaves the old or the new content, never a partial file. A link is
// followed, so that it stays a link to the replaced file.
void ReplaceNative(const fs::path& path, mode_t mode, const std::function<void(int fd)>& write, Flush flush,
                   OldFile old = OldFile::Replace) {
  std::error_code ec;
  fs::path target = path;
  if (fs::is_symlink(path, ec)) {
    const fs::path resolved = fs::canonical(path, ec);
    if (!ec) target = resolved;
  }
  if (!fs::is_directory(target.parent_path(), ec)) throw VbError(vbErrPathNotFound);
  std::string tmpl = SiblingTemporaryTemplate(target);
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) RaiseFor(std::error_code(errno, std::generic_category()), vbErrPathNotFound);
  try {
    ::fchmod(fd, mode);
    write(fd);
    if (flush == Flush::ToDisk && ::fsync(fd) != 0) RaiseFor(std::error_code(errno, std::generic_category()));
  } catch (...) {
    ::close(fd);
    ::unlink(tmpl.c_str());
    throw;
  }
  if (::close(fd) != 0 || RenameInto(tmpl, target, old) != 0) {
    const std::error_code error(errno, std::generic_category());
    ::unlink(tmpl.c_str());
    RaiseFor(error);
  }
  if (flush == Flush::Later) return;
  // The rename itself survives a crash only once the folder is on disk too.
  if (const FileDescriptor dir(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      dir.Get() >= 0)
    ::fsync(dir.Get());
}

}  // namespace

bool FolderExists(std::string_view path) {
  std::error_code ec;
  const fs::path native = NativePath(path);
  return !native.empty() && fs::is_directory(native, ec);
}

bool FileExists(std::string_view path) {
  std::error_code ec;
  const fs::path native = NativePath(path);
  return !native.empty() && fs::is_regular_file(native, ec);
}

std::uint32_t GetFileAttributes(std::string_view path) { return AttributesOf(Existing(path, vbErrFileNotFound)); }

void SetFileAttributes(std::string_view path, std::uint32_t attributes) {
  const fs::path native = Existing(path, vbErrFileNotFound);
  const std::string value = "0x" + [&] {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x",
                  attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE));
    return std::string(hex);
  }();
  if (::setxattr(native.c_str(), kAttributeName, value.data(), value.size(), 0) != 0)
    RaiseFor(std::error_code(errno, std::generic_category()));
}

void CreateFolder(std::string_view path) {
  const fs::path native = NativePath(path);
  if (native.empty()) throw VbError(vbErrPathNotFound);
  std::error_code ec;
  if (fs::is_directory(native, ec)) throw VbError(vbErrPathFileAccess);
  if (!fs::is_directory(native.parent_path(), ec)) throw VbError(vbErrPathNotFound);
  if (!fs::create_directory(native, ec) && ec) RaiseFor(ec, vbErrPathNotFound);
}

namespace {

// One walk of ListFolderTree. Every folder is taken by its resolved path, so that a link and
// the folder it leads to are recognised as one.
class FolderWalk {
 public:
  FolderWalk(fs::path root, std::string windowsRoot) : m_root(std::move(root)), m_windowsRoot(std::move(windowsRoot)) {}

  FolderTree Run() {
    Walk(m_root, "", "");
    return std::move(m_tree);
  }

  // Where each entry of the tree is read from, and its native name relative to the folder.
  std::vector<fs::path> sources;
  std::vector<fs::path> relatives;

 private:
  bool IsInside(const fs::path& resolved) const {
    const auto [rootEnd, unused] = std::mismatch(m_root.begin(), m_root.end(), resolved.begin(), resolved.end());
    return rootEnd == m_root.end();
  }

  void Skip(const std::string& relative, const char* reason) {
    m_tree.skipped.push_back({m_windowsRoot + "\\" + relative, reason});
  }

  // The attributes are those of the entry as listed (a link's own name says whether it is hidden).
  void Take(const fs::path& listed, const fs::path& source, const fs::path& native, const std::string& relative) {
    std::error_code ec;
    const std::uint64_t size = fs::is_regular_file(source, ec) ? fs::file_size(source, ec) : 0;
    m_tree.entries.push_back({relative, AttributesOf(listed), ec ? 0 : size});
    sources.push_back(source);
    relatives.push_back(native);
  }

  void Walk(const fs::path& folder, const fs::path& nativePrefix, const std::string& prefix) {
    m_chain.push_back(folder);
    std::vector<fs::path> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) names.push_back(it->path());
    if (ec) RaiseFor(ec, vbErrPathNotFound);
    std::sort(names.begin(), names.end());
    for (const fs::path& path : names) {
      const std::string relative = prefix + path.filename().string();
      const fs::path native = nativePrefix / path.filename();
      fs::path resolved = path;
      const bool link = fs::is_symlink(path, ec);
      if (link) {
        resolved = fs::canonical(path, ec);
        if (ec) {
          Skip(relative, "a link that leads nowhere");
          continue;
        }
        if (!IsInside(resolved)) {
          Skip(relative, "a link that leads out of the folder");
          continue;
        }
      }
      const fs::file_status status = fs::status(resolved, ec);
      if (fs::is_directory(status)) {
        if (link && std::find(m_chain.begin(), m_chain.end(), resolved) != m_chain.end()) {
          Skip(relative, "a link back to a folder that holds it");
          continue;
        }
        if (link && !m_linkedFolders.insert(resolved).second) {
          Skip(relative, "a link to a folder already taken through another link");
          continue;
        }
        Take(path, resolved, native, relative);
        Walk(resolved, native, relative + "\\");
      } else if (fs::is_regular_file(status)) {
        Take(path, resolved, native, relative);
      } else {
        Skip(relative, "neither a file nor a folder");
      }
    }
    m_chain.pop_back();
  }

  fs::path m_root;
  std::string m_windowsRoot;
  FolderTree m_tree;
  std::vector<fs::path> m_chain;  // the folders being walked, outermost first
  std::set<fs::path> m_linkedFolders;
};

void CopyPlainFile(const fs::path& from, const fs::path& to) {
  const FileDescriptor in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  if (in.Get() < 0 || ::fstat(in.Get(), &info) != 0) RaiseFor(std::error_code(errno, std::generic_category()));
  FileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, info.st_mode & 07777));
  if (out.Get() < 0) RaiseFor(std::error_code(errno, std::generic_category()), vbErrPathNotFound);
  CopyBytes(in.Get(), out.Get());
  if (::close(out.Release()) != 0) RaiseFor(std::error_code(errno, std::generic_category()));
}

}  // namespace

FolderTree ListFolderTree(std::string_view path) {
  std::error_code ec;
  const fs::path root = fs::canonical(Existing(path, vbErrPathNotFound), ec);
  if (ec || !fs::is_directory(root, ec)) throw VbError(vbErrPathNotFound);
  return FolderWalk(root, std::string(path)).Run();
}

bool ResolvesInsideFolder(std::string_view path, std::string_view folder) {
  std::error_code ec;
  const fs::path root = fs::canonical(NativePath(folder), ec);
  if (ec) return false;
  const fs::path resolved = fs::canonical(NativePath(path), ec);
  if (ec) return false;
  const auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  return rootEnd == root.end();
}

std::vector<SkippedEntry> CopyFolder(std::string_view source, std::string_view target) {
  std::error_code ec;
  const fs::path root = fs::canonical(Existing(source, vbErrPathNotFound), ec);
  if (ec || !fs::is_directory(root, ec)) throw VbError(vbErrPathNotFound);
  const fs::path to = NativePath(target);
  if (to.empty() || !fs::is_directory(to.parent_path(), ec)) throw VbError(vbErrPathNotFound);
  FolderWalk walk(root, std::string(source));
  FolderTree tree = walk.Run();
  if (!fs::create_directory(to, ec) && ec) RaiseFor(ec, vbErrPathNotFound);
  for (std::size_t i = 0; i < tree.entries.size(); ++i) {
    const fs::path copy = to / walk.relatives[i];
    try {
      if (tree.entries[i].attributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (!fs::create_directory(copy, ec) && ec) RaiseFor(ec, vbErrPathNotFound);
      } else {
        CopyPlainFile(walk.sources[i], copy);
      }
    } catch (const VbError& error) {
      // Which of the many files failed is what the user needs to know.
      throw VbError(error.Number(), error.Description() + ": " + std::string(source) + "\\" + tree.entries[i].name);
    }
  }
  return std::move(tree.skipped);
}

void DeleteFolder(std::string_view path) {
  const fs::path native = Existing(path, vbErrPathNotFound);
  std::error_code ec;
  if (!fs::is_directory(native, ec)) throw VbError(vbErrPathNotFound);
  fs::remove_all(native, ec);
  if (ec) RaiseFor(ec, vbErrPathNotFound);
}

namespace {

void CopyReplacing(std::string_view source, std::string_view target, bool overwrite, Flush flush) {
  const fs::path from = Existing(source, vbErrFileNotFound);
  const fs::path to = NativePath(target);
  std::error_code ec;
  if (to.empty() || !fs::is_directory(to.parent_path(), ec)) throw VbError(vbErrPathNotFound);
  if (fs::exists(to, ec) && fs::equivalent(from, to, ec)) return;  // copying a file onto itself changes nothing
  if (!overwrite && fs::exists(to, ec)) throw VbError(vbErrFileAlreadyExists);
  const FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (in.Get() < 0 || ::fstat(in.Get(), &info) != 0) RaiseFor(std::error_code(errno, std::generic_category()));
  if (S_ISDIR(info.st_mode)) throw VbError(vbErrPathFileAccess);
  // The copy takes the source's permissions, as a copied file takes its attributes on Windows.
  ReplaceNative(
      to, info.st_mode & 07777, [&](int out) { CopyBytes(in.Get(), out); }, flush,
      overwrite ? OldFile::Replace : OldFile::Keep);
}

}  // namespace

void CopyFile(std::string_view source, std::string_view target, bool overwrite) {
  CopyReplacing(source, target, overwrite, Flush::ToDisk);
}

void CopyScratchFile(std::string_view source, std::string_view target) {
  CopyReplacing(source, target, true, Flush::Later);
}

void DeleteFile(std::string_view path) {
  const fs::path native = Existing(path, vbErrFileNotFound);
  std::error_code ec;
  if (fs::is_directory(native, ec)) throw VbError(vbErrPathFileAccess);
  fs::remove(native, ec);
  if (ec) RaiseFor(ec);
}

void RenameFile(std::string_view source, std::string_view target) {
  const fs::path from = Existing(source, vbErrFileNotFound);
  const fs::path to = NativePath(target);
  std::error_code ec;
  if (to.empty() || !fs::is_directory(to.parent_path(), ec)) throw VbError(vbErrPathNotFound);
  if (fs::exists(to, ec) && !fs::equivalent(from, to, ec)) throw VbError(vbErrFileAlreadyExists);
  fs::rename(from, to, ec);
  if (ec) RaiseFor(ec);
}

std::uint64_t FileLength(std::string_view path) {
  const fs::path native = Existing(path, vbErrFileNotFound);
  std::error_code ec;
  const auto size = fs::file_size(native, ec);
  if (ec) RaiseFor(ec);
  return size;
}

std::vector<DirectoryEntry> ListFolder(std::string_view path) {
  const fs::path native = Existing(path, vbErrPathNotFound);
  std::vector<DirectoryEntry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
    DirectoryEntry entry;
    entry.name = it->path().filename().string();
    entry.attributes = AttributesOf(it->path());
    std::error_code sizeError;
    if (it->is_regular_file(sizeError)) entry.size = it->file_size(sizeError);
    entries.push_back(std::move(entry));
  }
  if (ec) RaiseFor(ec, vbErrPathNotFound);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return entries;
}

std::string ReadAllBytes(std::string_view path) {
  const fs::path native = Existing(path, vbErrFileNotFound);
  const FileDescriptor fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) RaiseFor(std::error_code(errno, std::generic_category()));
  std::string bytes;
  struct stat info {};
  if (::fstat(fd.Get(), &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  // Read to the end rather than to the size seen at open, so a file that grows is read whole.
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // Opening a folder as a file is an access error, as VB's Open reports it.
      throw VbError(errno == EISDIR ? vbErrPathFileAccess : vbErrDeviceIO);
    }
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return bytes;
}

namespace {

enum class Placement { Rewrite, Append };

void WriteFile(std::string_view path, std::string_view bytes, Placement placement) {
  const fs::path native = NativePath(path);
  std::error_code ec;
  if (native.empty() || !fs::is_directory(native.parent_path(), ec)) throw VbError(vbErrPathNotFound);
  const int mode = placement == Placement::Append ? O_APPEND : 0;
  FileDescriptor fd(::open(native.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, 0644));
  if (fd.Get() < 0) RaiseFor(std::error_code(errno, std::generic_category()), vbErrPathNotFound);
  WriteFully(fd.Get(), bytes);
  // A rewrite goes over the old content and then cuts the file to its new length, instead of
  // emptying it first: emptying frees blocks already on disk (a discard the writer waits for on
  // a disk mounted so) and makes ext4 flush the new content on close, at every rewrite of a
  // file rewritten often, such as the theme editor's preview page.
  struct stat info {};
  if (placement == Placement::Rewrite && ::fstat(fd.Get(), &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::uint64_t>(info.st_size) > bytes.size() &&
      ::ftruncate(fd.Get(), static_cast<off_t>(bytes.size())) != 0)
    RaiseFor(std::error_code(errno, std::generic_category()));
  // close() can report a write the file system could not complete.
  if (::close(fd.Release()) != 0) RaiseFor(std::error_code(errno, std::generic_category()));
}

}  // namespace

void WriteAllBytes(std::string_view path, std::string_view bytes) { WriteFile(path, bytes, Placement::Rewrite); }

void AppendAllBytes(std::string_view path, std::string_view bytes) { WriteFile(path, bytes, Placement::Append); }

void ReplaceFileAtomically(std::string_view path, std::string_view bytes) {
  const fs::path native = NativePath(path);
  if (native.empty()) throw VbError(vbErrPathNotFound);
  ReplaceNativeFileAtomically(native, bytes);
}

void ReplaceNativeFileAtomically(const fs::path& path, std::string_view bytes) {
  // Keep the permissions of the file being replaced.
  struct stat existing {};
  const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644;
  ReplaceNative(
      path, mode, [&](int fd) { WriteFully(fd, bytes); }, Flush::ToDisk);
}

std::string MakeSiblingTemporary(std::string_view path) {
  const fs::path native = NativePath(path);
  if (native.empty()) throw VbError(vbErrPathNotFound);
  std::error_code ec;
  if (!fs::is_directory(native.parent_path(), ec)) throw VbError(vbErrPathNotFound);
  std::string tmpl = SiblingTemporaryTemplate(native);
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) RaiseFor(std::error_code(errno, std::generic_category()), vbErrPathNotFound);
  ::close(fd);
  return WindowsPath(tmpl);
}

}  // namespace win
