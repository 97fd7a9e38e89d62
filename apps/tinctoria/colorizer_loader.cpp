#include "colorizer_loader.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "com/create_object.h"
#include "com/server.h"
#include "win/vb_error.h"

namespace tinctoria_cli {
namespace {

namespace fs = std::filesystem;

fs::path LibraryBesideExecutable() {
  std::error_code ec;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : executable.parent_path() / TINCTORIA_COLORIZER_FILE_NAME;
}

// Empty when the library beside this executable is registered now, else why it is not.
std::string RegisterLibraryBesideExecutable() {
  const fs::path library = LibraryBesideExecutable();
  std::error_code ec;
  if (library.empty() || !fs::is_regular_file(library, ec))
    return "there is no " TINCTORIA_COLORIZER_FILE_NAME " beside this program";
  try {
    com::CallServerRegistration(library, library.string(), false);
  } catch (const std::runtime_error& failure) {
    return "registering it failed: " + std::string(failure.what());
  }
  return {};
}

}  // namespace

com::ComPtr<IColorizer> CreateColorizer(std::FILE* report) {
  try {
    return com::CreateObjectAs<IColorizer>(kColorizerProgId);
  } catch (const win::VbError& error) {
    if (error.Number() != win::vbErrCantCreateObject) throw;
    const std::string reason = com::LastCreateObjectFailure();
    if (const std::string failure = RegisterLibraryBesideExecutable(); !failure.empty())
      throw win::VbError(error.Number(), error.Description() + ": " + reason + "; " + failure);
    if (report)
      std::fprintf(report, "tinctoria: %s; registered the Colorizer from %s\n", reason.c_str(),
                   LibraryBesideExecutable().c_str());
  }
  return com::CreateObjectAs<IColorizer>(kColorizerProgId);
}

}  // namespace tinctoria_cli
