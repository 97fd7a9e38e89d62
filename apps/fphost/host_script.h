#pragma once
// fphost --script: the host played headless by the session player, one action a line:
//   open-web FOLDER        opens the web in a folder (Windows or native path)
//   open-page ADDRESS      opens a page of the open web in a page window
//   select-image N         selects the N-th image (from 1) of the frontmost page
//   menu PATH              a click on a menu item, by its captions without the accelerator
//                          marks ("Format/Theme Tinctoria..."); on a menu ("Format"), it opens
//                          the menu, which stays open until the next action
//   ...                    a tool window that an item opens takes the lines of its own player
//                          (window_scripts) that follow, until it closes
//   toolbar BAR/TOOLTIP    a click on a toolbar button ("Pictures/Image Tinctoria")
//   unload ADDIN, load ADDIN
//                          what the COM Add-Ins dialog does to an add-in (ProgID or name)
//   screenshot FILE        the host's window as a PNG, once its pages are shown, with the menus
//                          that are open; while a tool window is up, with that window over it
//   quit                   closes the host
// What an action brings up is answered by the lines after it (session_player/player.h); what
// the start brings up (the add-ins' notices as they connect) by the first lines.

#include <string>
#include <vector>

#include "session_player/script.h"

namespace fphost {

class AddInManager;
class HostWindow;

// Starts the add-ins, opens the web in `webFolder` and plays the lines; at the end the host quits
// (the add-ins disconnect) unless the script has quit it already.
int PlayHostScript(HostWindow& host, AddInManager& addIns, const std::string& webFolder,
                   const std::vector<session_player::ScriptLine>& lines, bool log);

}  // namespace fphost
