/*
 * Runs a verb out of a shared library that is opened only when the verb is called. Both public
 * functions go through RunFromModule, which finds the library, looks up the entry by name and
 * calls it; a failure at one of these steps is printed and returned as kExitFailure.
 */
#include "verb_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "colorize_verb.h"
#include "verb_module_entries.h"
#include "win/program_files.h"

namespace tinctoria_cli {
namespace {

int RunFromModule(const char* entry, std::span<char* const> arguments) {
  const std::filesystem::path module = win::FindProgramFile(TINCTORIA_VERBS_FILE_NAME, TINCTORIA_INSTALLED_MODULES);
  if (module.empty()) {
    std::fprintf(stderr, "tinctoria: cannot load %s: neither beside this program nor in %s\n",
                 TINCTORIA_VERBS_FILE_NAME, TINCTORIA_INSTALLED_MODULES);
    return kExitFailure;
  }
  // Never closed: its windows may have loaded Qt, which cannot be unloaded.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "tinctoria: cannot load %s: %s\n", module.c_str(), ::dlerror());
    return kExitFailure;
  }
  // The cast checks nothing: both entries must keep the one signature ModuleVerb takes from
  // TinctoriaRunImage.
  const auto run = reinterpret_cast<ModuleVerb>(::dlsym(handle, entry));
  if (!run) {
    std::fprintf(stderr, "tinctoria: %s has no %s\n", module.c_str(), entry);
    return kExitFailure;
  }
  return run(arguments.data(), arguments.size());
}

}  // namespace

int RunImageFromModule(std::span<char* const> arguments) { return RunFromModule(kRunImageEntry, arguments); }

int RunThemeFromModule(std::span<char* const> arguments) { return RunFromModule(kRunThemeEntry, arguments); }

}  // namespace tinctoria_cli
