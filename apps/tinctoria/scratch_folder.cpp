#include "scratch_folder.h"

#include <cstdlib>
#include <system_error>

#include "exit_cleanup.h"
#include "win/leftovers.h"
#include "win/paths.h"

namespace tinctoria_cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "tinctoria-cli-";

}  // namespace

fs::path ScratchFolder::Parent() {
  std::error_code ec;
  const fs::path folder = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : folder;
}

ScratchFolder::ScratchFolder() {
  const fs::path parent = Parent();
  win::RemoveLeftovers(parent, kPrefix, fs::file_type::directory);
  std::string pattern = (parent / win::LeftoverTemplate(kPrefix)).string();
  if (!::mkdtemp(pattern.data())) return;
  m_native = pattern;
  RemoveAtExit(m_native);
}

ScratchFolder::~ScratchFolder() {
  if (m_native.empty()) return;
  std::error_code ec;
  fs::remove_all(m_native, ec);
  ForgetAtExit(m_native);
}

std::string ScratchFolder::WindowsFolder() const { return win::WindowsPath(m_native) + "\\"; }

}  // namespace tinctoria_cli
