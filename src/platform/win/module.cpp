#include "module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "paths.h"

namespace win {
namespace fs = std::filesystem;

std::string GetModuleFolder(const void* address) {
  std::error_code ec;
  fs::path file;
  Dl_info info{};
  // The main program's entry may carry only the name it was started by; /proc knows its real path.
  if (::dladdr(address, &info) != 0 && info.dli_fname && info.dli_fname[0] == '/')
    file = info.dli_fname;
  else
    file = fs::read_symlink("/proc/self/exe", ec);

  std::string folder = WindowsPath(file.parent_path());
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace win
