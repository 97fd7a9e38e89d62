#pragma once
// A fresh prefix folder for one test: TINCTORIA_PREFIX points at it while the object lives.

#include <filesystem>
#include <string>

namespace test_support {

class ScopedPrefix {
 public:
  ScopedPrefix();
  ~ScopedPrefix();
  ScopedPrefix(const ScopedPrefix&) = delete;
  ScopedPrefix& operator=(const ScopedPrefix&) = delete;

  const std::filesystem::path& Folder() const { return m_folder; }
  // <prefix>/drive_c, created.
  std::filesystem::path DriveC() const { return m_folder / "drive_c"; }

 private:
  std::filesystem::path m_folder;
  std::string m_previous;
  bool m_hadPrevious = false;
};

// Writes bytes to a native file, creating its folders.
void WriteNativeFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadNativeFile(const std::filesystem::path& path);

}  // namespace test_support
