// tinctoria-setup [--frontpage 2000|2002|2003] [--samples FOLDER] [--colorizer LIBRARY] [--addin LIBRARY]:
// makes the prefix ($TINCTORIA_PREFIX, else the default one) ready to use, as a Windows machine
// with FrontPage, the sample themes, the Colorizer and the add-ins installed. Running it again keeps what the
// user changed.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "prefix_setup.h"
#include "win/program_files.h"
#include "win/registry.h"

namespace {

namespace fs = std::filesystem;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr const char* kUsage =
    "usage: tinctoria-setup [--frontpage 2000|2002|2003] [--samples FOLDER] [--colorizer LIBRARY] [--addin LIBRARY]\n";

// The programs' own, unless the options name others.
fs::path ProgramFile(const char* name, const char* installed_folder) {
  fs::path file = win::FindProgramFile(name, installed_folder);
  return file.empty() ? fs::path(name) : file;
}

}  // namespace

int main(int argc, char** argv) {
  tinctoria_setup::SetupRequest request;
  request.samples = ProgramFile("samples", TINCTORIA_INSTALLED_DATA);
  request.colorizer = ProgramFile(TINCTORIA_COLORIZER_FILE_NAME, TINCTORIA_INSTALLED_MODULES);
  request.addin = ProgramFile(TINCTORIA_ADDIN_FILE_NAME, TINCTORIA_INSTALLED_MODULES);
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc) {
      std::fputs(kUsage, stderr);
      return kExitUsage;
    }
    const char* value = argv[++i];
    if (option == "--frontpage") {
      const std::optional<fp::Generation> generation = fp::ParseGeneration(value);
      if (!generation) {
        std::fprintf(stderr, "tinctoria-setup: no FrontPage %s; 2000, 2002 or 2003\n", value);
        return kExitUsage;
      }
      request.generation = *generation;
    } else if (option == "--samples") {
      request.samples = fs::absolute(value);
    } else if (option == "--colorizer") {
      request.colorizer = fs::absolute(value);
    } else if (option == "--addin") {
      request.addin = fs::absolute(value);
    } else {
      std::fputs(kUsage, stderr);
      return kExitUsage;
    }
  }
  try {
    tinctoria_setup::SetUpPrefix(request, std::cout);
    return 0;
  } catch (const std::exception& failure) {
    std::cout.flush();
    std::fprintf(stderr, "tinctoria-setup: %s\n", failure.what());
    if (const std::string why = win::RegistryLoadError(); !why.empty())
      std::fprintf(stderr, "  registry: %s\n", why.c_str());
    return kExitFailure;
  }
}
