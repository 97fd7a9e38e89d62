/*
 * Looks for a named file beside the running executable, then in a folder given relative to it, and
 * returns the first candidate that exists.
 */
#include "program_files.h"

#include <system_error>

namespace win {
namespace fs = std::filesystem;

fs::path FindProgramFile(std::string_view name, std::string_view installed_folder) {
  std::error_code ec;
  const fs::path folder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return {};
  for (const fs::path& candidate : {folder / name, (folder / installed_folder / name).lexically_normal()})
    if (fs::exists(candidate, ec)) return candidate;
  return {};
}

}  // namespace win
