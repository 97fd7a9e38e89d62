/*
 * Creates the Colorizer through its ProgID and, if the object cannot be created, registers the
 * library that FindProgramFile finds and tries once more. RegisterProgramsLibrary hands a missing
 * library or a failed registration back as text, so CreateColorizer can join it to the first
 * failure's reason in one VbError.
 */
#include "colorizer_loader.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "com/create_object.h"
#include "com/server.h"
#include "win/program_files.h"
#include "win/vb_error.h"

namespace tinctoria_cli {
namespace {

namespace fs = std::filesystem;

fs::path ProgramsLibrary() { return win::FindProgramFile(TINCTORIA_COLORIZER_FILE_NAME, TINCTORIA_INSTALLED_MODULES); }

// Empty when the program's own library is registered now, else why it is not.
std::string RegisterProgramsLibrary() {
  const fs::path library = ProgramsLibrary();
  std::error_code ec;
  if (library.empty() || !fs::is_regular_file(library, ec))
    return "there is no " TINCTORIA_COLORIZER_FILE_NAME " beside this program nor in " TINCTORIA_INSTALLED_MODULES;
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
    // Only this error suggests that registering could help; the others go to the caller untouched.
    if (error.Number() != win::vbErrCantCreateObject) throw;
    const std::string reason = com::LastCreateObjectFailure();
    if (const std::string failure = RegisterProgramsLibrary(); !failure.empty())
      throw win::VbError(error.Number(), error.Description() + ": " + reason + "; " + failure);
    if (report)
      std::fprintf(report, "tinctoria: %s; registered the Colorizer from %s\n", reason.c_str(),
                   ProgramsLibrary().c_str());
  }
  // A second failure is not caught, so there is no further attempt.
  return com::CreateObjectAs<IColorizer>(kColorizerProgId);
}

}  // namespace tinctoria_cli
