#pragma once
// A working folder of one run alone, "tinctoria-cli-<pid>.XXXXXX" in the native temporary
// folder ($TMPDIR, else /tmp), so that a theme editor open at the same time keeps its own copies
// in the Windows temporary folder, and nothing lands on the prefix's desktop or beside the
// program. Removed on every way out; the ones of runs that were killed go at the next start.

#include <filesystem>
#include <string>

namespace tinctoria_cli {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool Made() const { return !m_native.empty(); }
  // Ends with "\", as the editor's TempFolder does.
  std::string WindowsFolder() const;
  // Where it was to be made, for a message when it could not be.
  static std::filesystem::path Parent();

 private:
  std::filesystem::path m_native;
};

}  // namespace tinctoria_cli
