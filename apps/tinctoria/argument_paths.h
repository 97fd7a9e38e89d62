#pragma once
// Paths given on the command line, as the system takes them: Windows paths ("C:\...") stay,
// native ones become absolute and enter the prefix's drives, where native paths inside drive_c
// follow Windows' case rules and the rest (Z:) mean the file exactly as written. A native name
// holding "\" has no Windows form, since the "\" would part it into folders: it is refused.

#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tinctoria_cli {

class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// For a file or folder that is read: the file of the exact name, else one whose name differs
// only in case, as Windows finds it. Raises ArgumentError.
std::string WindowsPathOfArgument(const std::string& argument);

// For a file that is written. Windows would take a file beside it whose name differs only in
// case for the one named; for a native path that is not what the user asked, so an empty file
// of the exact name is made first, for the write to replace, and removed again when nothing
// was written into it.
class DestinationArgument {
 public:
  // Raises ArgumentError, and win::VbError(76) for a folder that exists only in another case.
  explicit DestinationArgument(const std::string& argument);
  ~DestinationArgument();
  DestinationArgument(const DestinationArgument&) = delete;
  DestinationArgument& operator=(const DestinationArgument&) = delete;

  const std::string& WindowsPath() const { return m_windowsPath; }
  // A file of that name was there before: writing it replaces it.
  bool Existed() const { return m_existed; }
  // The file holds what was written now.
  void Keep();
  // The file of that name is still the empty one made for the write to replace, nobody else's.
  bool HoldsOnlyThePlaceholder() const;

 private:
  std::string m_windowsPath;
  std::filesystem::path m_placeholder;
  dev_t m_placeholderDevice = 0;
  ino_t m_placeholderInode = 0;
  bool m_existed = false;
};

}  // namespace tinctoria_cli
