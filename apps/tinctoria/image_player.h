#pragma once
// What a script does in Image Tinctoria's window, one action a line:
//   open-disk PATH        the Open button, and the file chosen as a person would: in the disk
//                         dialog, or (with a web open) through the web dialog's Explorer button
//   open-web ADDRESS      the Open button, and the web file picked in the web dialog's folder
//                         tree and file list (an address of the web, or a path inside it)
//   open                  the Open button alone: the web dialog lines below play the dialog
//   brightness N, saturation N, hue N    the slider dragged to N and let go
//   drag SLIDER N         the slider (brightness, saturation or hue) dragged to N and held: the
//                         colour band follows, the image waits for the let-go
//   quality N             N typed into the quality factor's box
//   save                  the Save button
//   save-as PATH-OR-ADDRESS   the Save as button, and the new name chosen as for opening
//   reset, about, close   the Reset, About and Close buttons
//   state                 prints the caption, the source kind, the target, the change count and
//                         the picture's size
// Inside the web dialog, the lines of web_dialog/WebOpenScript.h: folder ADDRESS, file NAME,
// new-folder NAME, view list|report, filter N, ok, cancel.

#include <ostream>

#include "image_editor/frmImageTinctoria.h"
#include "session_player/player.h"

namespace tinctoria_cli {

void AddImageActions(session_player::Player& player, frmImageTinctoria& window);
// The web dialog's own lines, while it is up.
void AddWebDialogLines(session_player::Player& player);

}  // namespace tinctoria_cli
