/*
 * Gives a test a new temporary folder as its prefix by pointing TINCTORIA_PREFIX at it, then
 * restores the environment and deletes the folder. Two helpers read and write whole files as raw
 * bytes.
 */
#include "scoped_prefix.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test_support {
namespace fs = std::filesystem;

ScopedPrefix::ScopedPrefix() {
  std::string tmpl = (fs::temp_directory_path() / "tinctoria-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so tmpl holds the real name afterwards.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  m_folder = tmpl;
  fs::create_directories(DriveC());
  if (const char* previous = std::getenv("TINCTORIA_PREFIX")) {
    // Copied, because the setenv below may invalidate the pointer getenv returned.
    m_previous = previous;
    m_hadPrevious = true;
  }
  ::setenv("TINCTORIA_PREFIX", m_folder.c_str(), 1);
}

ScopedPrefix::~ScopedPrefix() {
  if (m_hadPrevious)
    ::setenv("TINCTORIA_PREFIX", m_previous.c_str(), 1);
  else
    ::unsetenv("TINCTORIA_PREFIX");
  // With an error code, a failed deletion does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(m_folder, ec);
}

void WriteNativeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadNativeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_support
