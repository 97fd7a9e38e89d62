#include "screen_toolkit.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tinctoria_cli {

std::unique_ptr<forms::Toolkit> LoadScreenToolkit() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path module = fs::read_symlink("/proc/self/exe", ec).parent_path() / TINCTORIA_SCREEN_FILE_NAME;
  // Never closed: Qt cannot be unloaded from a process that ran it.
  void* handle = ec ? nullptr : ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw std::runtime_error("cannot load " + module.string() + ": " + (ec ? ec.message() : ::dlerror()));
  using Create = forms::Toolkit* (*)();
  const auto create = reinterpret_cast<Create>(::dlsym(handle, "TinctoriaCreateScreenToolkit"));
  if (!create) throw std::runtime_error(module.string() + " makes no toolkit");
  return std::unique_ptr<forms::Toolkit>(create());
}

}  // namespace tinctoria_cli
