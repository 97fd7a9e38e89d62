#include "help/ShowHelp.h"

#include <string>

#include "win/module.h"
#include "win/shell.h"

void ShowHelp() {
  std::string folder = win::GetModuleFolder(reinterpret_cast<const void*>(&ShowHelp));
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  // Quoted, so that a folder with blanks ("C:\Program Files\...") stays one argument.
  const std::string command = "Winhlp32.exe \"" + folder + "\\tinctoria.hlp\"";
  win::WinExec(command.c_str(), win::SW_SHOWNORMAL);
}
