#pragma once
// One registry file of the prefix and the tree it holds, kept in step with the file so that
// processes sharing a prefix see each other's changes.

#include <filesystem>
#include <functional>
#include <string>

#include "win/registry.h"
#include "win/registry_tree.h"

namespace win {

// What tells that a file changed on disk: an atomic replace gives it a new inode, an edit in
// place a new size or modification time.
struct FileStamp {
  bool exists = false;
  unsigned long long device = 0, inode = 0, size = 0;
  long long seconds = 0, nanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The prefix's registry lock. Every writer of a registry file of the prefix holds it across its
// read-modify-write, so that none loses what another process wrote in between.
class RegistryWriteLock {
 public:
  RegistryWriteLock() = default;
  ~RegistryWriteLock() { Release(); }
  RegistryWriteLock(const RegistryWriteLock&) = delete;
  RegistryWriteLock& operator=(const RegistryWriteLock&) = delete;

  // Waits for the lock, creating the prefix folder when needed; ERROR_CANTWRITE when that fails.
  LONG Acquire();
  bool Held() const { return m_fd >= 0; }
  void Release();

 private:
  int m_fd = -1;
};

class RegistryHive {
 public:
  // `fileName` inside the prefix folder; `rootName` is how the file names its top key.
  RegistryHive(std::string fileName, std::string rootName);

  // Reads the file again when it changed on disk (or the prefix moved); one stat otherwise.
  // ERROR_BADDB while the file does not parse.
  LONG Refresh();
  const RegistryNode& Root() const { return m_root; }
  // "<file>:<line>: <what is wrong>" while the file does not parse, else empty.
  const std::string& LoadError() const { return m_loadError; }

  // Read-modify-write; the caller holds the RegistryWriteLock. Refreshes, runs `change` on the
  // tree and, when it reports a change, replaces the file atomically, or keeps the change
  // pending while writes are held. A file that does not parse is never written. Returns the
  // code of `change`, or ERROR_BADDB / ERROR_CANTWRITE.
  LONG Change(const std::function<LONG(RegistryNode& root, bool& changed)>& change);

  // From here on changes stay in memory until Flush; meanwhile the file is not read again.
  void HoldWrites() { m_holding = true; }
  // Writes what is pending, once, and stops holding: ERROR_SUCCESS, or ERROR_CANTWRITE when
  // the file could not be written or a failed change made the tree drop what was pending.
  LONG Flush();
  // Drops what is pending (the file is read again) and stops holding.
  void Discard();

 private:
  void Load(const std::filesystem::path& path);
  void Report();
  LONG Write();
  // After a change cut short the tree is unlike the file: it is read again.
  void Forget();

  std::string m_fileName;
  std::string m_rootName;
  std::filesystem::path m_path;  // the file m_root was read from
  bool m_loaded = false;
  FileStamp m_stamp;
  RegistryNode m_root;
  std::string m_loadError;
  std::string m_reportedError;
  bool m_holding = false;
  bool m_pending = false;  // m_root holds changes the file does not
  bool m_lost = false;     // pending changes were dropped with the tree
};

}  // namespace win
