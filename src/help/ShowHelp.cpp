#include "help/ShowHelp.h"

#include <string>

#include "forms/toolkit.h"
#include "win/files.h"
#include "win/module.h"
#include "win/paths.h"
#include "win/program_files.h"

void ShowHelp() {
  std::string file = win::GetModuleFolder(reinterpret_cast<const void*>(&ShowHelp)) + "tinctoria.hlp";
  // Installed, the help file lies with the data, apart from the programs and libraries.
  if (!win::FileExists(file))
    if (const auto installed = win::FindProgramFile("tinctoria.hlp", TINCTORIA_INSTALLED_DATA); !installed.empty())
      file = win::WindowsPath(installed);
  forms::ShowHelpFile(file);
}
