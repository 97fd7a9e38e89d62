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

  // Read-modify-write under the prefix's registry lock: refreshes, runs `change` on the tree
  // and, when it reports a change, replaces the file atomically. A file that does not parse is
  // never written. Returns the code of `change`, or ERROR_BADDB / ERROR_CANTWRITE.
  LONG Change(const std::function<LONG(RegistryNode& root, bool& changed)>& change);

 private:
  void Load(const std::filesystem::path& path);
  void Report();

  std::string m_fileName;
  std::string m_rootName;
  std::filesystem::path m_path;  // the file m_root was read from
  bool m_loaded = false;
  FileStamp m_stamp;
  RegistryNode m_root;
  std::string m_loadError;
  std::string m_reportedError;
};

}  // namespace win
