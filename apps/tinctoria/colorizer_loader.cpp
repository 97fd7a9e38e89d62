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

// False when there is no library to register or it refuses.
bool RegisterLibraryBesideExecutable() {
  const fs::path library = LibraryBesideExecutable();
  std::error_code ec;
  if (library.empty() || !fs::is_regular_file(library, ec)) return false;
  try {
    com::CallServerRegistration(library, library.string(), false);
  } catch (const std::runtime_error&) {
    return false;
  }
  std::fprintf(stderr, "tinctoria: registered the Colorizer from %s\n", library.c_str());
  return true;
}

}  // namespace

com::ComPtr<IColorizer> CreateColorizer() {
  try {
    return com::CreateObjectAs<IColorizer>(kColorizerProgId);
  } catch (const win::VbError& error) {
    if (error.Number() != win::vbErrCantCreateObject) throw;
    const std::string reason = com::LastCreateObjectFailure();
    if (!RegisterLibraryBesideExecutable()) throw win::VbError(error.Number(), error.Description() + ": " + reason);
  }
  return com::CreateObjectAs<IColorizer>(kColorizerProgId);
}

}  // namespace tinctoria_cli
