#pragma once
// Makes a ready prefix, as installing Windows' user folders, FrontPage, the Colorizer and the
// add-ins would:
// the registry of an installed FrontPage, its shared and user themes folders with the sample
// themes, a sample web whose pages use them, FrontPage's theme cache for those pages, and the
// Colorizer and the add-in library registered. What is there already (registry values, themes, the web) is kept, so
// running it again never undoes the user's own work; a run cut short is completed by the next.

#include <filesystem>
#include <ostream>

#include "frontpage/installation.h"

namespace tinctoria_setup {

struct SetupRequest {
  fp::Generation generation = fp::Generation::FrontPage2003;
  // Holds themes/<name>/ and web/, as scripts/make-sample-themes writes them.
  std::filesystem::path samples;
  // The Colorizer's in-process server library.
  std::filesystem::path colorizer;
  // The add-in library, which FrontPage then loads at start-up.
  std::filesystem::path addin;
};

// Reports each step as a line on `report`; failures raise win::VbError or std::runtime_error.
void SetUpPrefix(const SetupRequest& request, std::ostream& report);

}  // namespace tinctoria_setup
