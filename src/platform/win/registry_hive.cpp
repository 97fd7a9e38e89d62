/*
 * Keeps an in-memory key tree in step with one text file that other processes may replace. Readers
 * go through Refresh, which compares the file's stamp with the one kept from the last read or
 * write and loads again only when they differ. A writer first acquires the separate lock, then
 * hands Change a callback that edits the tree; the result is written at once or stays pending
 * until Flush or Discard. Clearing m_loaded is the shared way to force a reload when tree and file
 * may disagree.
 */
#include "registry_hive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "file_descriptor.h"
#include "files.h"
#include "paths.h"
#include "regedit_file.h"
#include "vb_error.h"

namespace win {
namespace fs = std::filesystem;
namespace {

// Beside the registry files, for RegistryWriteLock.
constexpr const char* kLockFileName = "registry.lock";

bool ReadAll(int fd, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// A prefix that is not there (or lies below a plain file) holds no registry yet.
bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

FileStamp StampOf(const struct stat& st) {
  return {true,
          static_cast<unsigned long long>(st.st_dev),
          static_cast<unsigned long long>(st.st_ino),
          static_cast<unsigned long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec),
          static_cast<long long>(st.st_mtim.tv_nsec)};
}

// False when the file cannot be examined, which counts as a change.
bool StampOf(const fs::path& path, FileStamp& stamp) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    stamp = FileStamp{};
    return IsMissing(errno);
  }
  stamp = StampOf(st);
  return true;
}

}  // namespace

RegistryHive::RegistryHive(std::string fileName, std::string rootName)
    : m_fileName(std::move(fileName)), m_rootName(std::move(rootName)) {}

void RegistryHive::Load(const fs::path& path) {
  m_path = path;
  m_loaded = true;
  m_loadError.clear();
  m_root = RegistryNode();
  m_stamp = FileStamp{};

  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  // A missing file leaves an empty tree, no error and the default stamp. StampOf gives that same
  // stamp for a missing path, so nothing is loaded again until the file appears.
  if (fd.Get() < 0) {
    if (!IsMissing(errno)) m_loadError = path.string() + ":0: cannot be read: " + std::strerror(errno);
    return;
  }
  struct stat st {};
  std::string text;
  // The stamp comes from the open descriptor, before the bytes are read. If the file is replaced
  // or edited meanwhile, the older stamp is kept and the next Refresh sees a difference.
  if (::fstat(fd.Get(), &st) != 0 || !ReadAll(fd.Get(), text)) {
    m_loadError = path.string() + ":0: cannot be read: " + std::strerror(errno);
    return;
  }
  // Set before parsing, so that a file that does not parse is not parsed again until it changes.
  m_stamp = StampOf(st);
  RegeditError error;
  if (!ReadRegeditText(text, m_rootName, m_root, error)) {
    m_root = RegistryNode();
    m_loadError = path.string() + ":" + std::to_string(error.line) + ": " + error.what;
  }
}

void RegistryHive::Report() {
  if (m_loadError.empty() || m_loadError == m_reportedError) return;
  std::fprintf(stderr, "%s\n", m_loadError.c_str());
  m_reportedError = m_loadError;
}

LONG RegistryHive::Refresh() {
  // The writer holding back changes holds the lock too, so no other writer has touched the file.
  if (m_pending) return ERROR_SUCCESS;
  const fs::path path = PrefixFolder() / m_fileName;
  FileStamp now;
  if (!m_loaded || path != m_path || !StampOf(path, now) || now != m_stamp) {
    Load(path);
    Report();
  }
  return m_loadError.empty() ? ERROR_SUCCESS : ERROR_BADDB;
}

LONG RegistryHive::Change(const std::function<LONG(RegistryNode& root, bool& changed)>& change) {
  if (const LONG status = Refresh(); status != ERROR_SUCCESS) return status;
  bool changed = false;
  LONG status = ERROR_SUCCESS;
  try {
    status = change(m_root, changed);
  } catch (...) {
    Forget();
    throw;
  }
  if (!changed) return status;
  // The callback failed after touching the tree, so the half-made change must go, and any pending
  // changes in the same tree go with it.
  if (status != ERROR_SUCCESS) {
    Forget();
    return status;
  }
  if (m_holding) {
    m_pending = true;
    return ERROR_SUCCESS;
  }
  return Write();
}

LONG RegistryHive::Flush() {
  // The flags are copied and cleared before writing, so holding ends whatever Write returns.
  const bool lost = m_lost;
  const bool pending = m_pending;
  m_holding = m_pending = m_lost = false;
  const LONG status = pending ? Write() : ERROR_SUCCESS;
  return lost ? ERROR_CANTWRITE : status;
}

void RegistryHive::Discard() {
  if (m_pending) m_loaded = false;
  m_holding = m_pending = m_lost = false;
}

void RegistryHive::Forget() {
  m_loaded = false;
  m_lost = m_lost || m_pending;
  m_pending = false;
}

LONG RegistryHive::Write() {
  try {
    ReplaceNativeFileAtomically(m_path, WriteRegeditText(m_root, m_rootName));
  } catch (const VbError&) {
    m_loaded = false;  // the next call reads back what the file really holds
    return ERROR_CANTWRITE;
  }
  // Taking the new stamp keeps our own write from looking like another process's change.
  if (!StampOf(m_path, m_stamp)) m_loaded = false;
  return ERROR_SUCCESS;
}

LONG RegistryWriteLock::Acquire() {
  if (Held()) return ERROR_SUCCESS;
  const fs::path folder = PrefixFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return ERROR_CANTWRITE;
  // The lock needs a file of its own: an atomic replace gives a registry file a new inode, and a
  // lock on the old one would not exclude a process that opens the new one.
  FileDescriptor lock(::open((folder / kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (lock.Get() < 0) return ERROR_CANTWRITE;
  while (::flock(lock.Get(), LOCK_EX) != 0)
    if (errno != EINTR) return ERROR_CANTWRITE;
  m_fd = lock.Release();
  return ERROR_SUCCESS;
}

void RegistryWriteLock::Release() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

}  // namespace win
