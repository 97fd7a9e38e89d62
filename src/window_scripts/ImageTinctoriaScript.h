#pragma once
// What a script does in Image Tinctoria's window, one line each, registered for frmImageTinctoria
// (session_player/window_lines.h), so that `tinctoria image edit --script`, `tinctoria image
// recolour` and fphost (where the add-in opens the window from the Pictures toolbar) play it alike:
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
// Inside the web dialog, registered for frmWebOpen, the lines of web_dialog/WebOpenScript.h:
// folder ADDRESS, file NAME, new-folder NAME, view list|report, filter N, ok, cancel.

namespace ImageTinctoriaScript {

// Registers the lines of the window and of the web dialog.
void Register();

}  // namespace ImageTinctoriaScript
