/*
 * Finds the module that holds the toolkit, loads it, looks up its two entry points and hands back
 * the toolkit with the module's own destroy function as deleter.
 */
#include "screen_toolkit.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "win/program_files.h"

namespace tinctoria_cli {

ScreenToolkit LoadScreenToolkit() {
  const std::filesystem::path module = win::FindProgramFile(TINCTORIA_SCREEN_FILE_NAME, TINCTORIA_INSTALLED_MODULES);
  if (module.empty())
    throw std::runtime_error("cannot load " TINCTORIA_SCREEN_FILE_NAME
                             ": neither beside this program nor in " TINCTORIA_INSTALLED_MODULES);
  // Never closed: Qt cannot be unloaded from a process that ran it.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw std::runtime_error("cannot load " + module.string() + ": " + ::dlerror());
  using Create = forms::Toolkit* (*)();
  using Destroy = void (*)(forms::Toolkit*);
  // The names and signatures must match the extern "C" functions of screen_toolkit_module.cpp;
  // dlsym cannot check a type, so a mismatch would show up only at the call.
  const auto create = reinterpret_cast<Create>(::dlsym(handle, "TinctoriaCreateScreenToolkit"));
  const auto destroy = reinterpret_cast<Destroy>(::dlsym(handle, "TinctoriaDestroyScreenToolkit"));
  if (!create || !destroy) throw std::runtime_error(module.string() + " makes no toolkit");
  return ScreenToolkit(create(), destroy);
}

}  // namespace tinctoria_cli
