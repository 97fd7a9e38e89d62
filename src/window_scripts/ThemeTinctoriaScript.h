#pragma once
// What a script does in Theme Tinctoria's window, one line each, registered for frmThemeTinctoria
// (session_player/window_lines.h), so that `tinctoria theme edit --script`, the batch verbs and
// fphost (where the add-in opens the window from the Format menu) play it alike:
//   theme LABEL|NAME                         picks that theme in the theme list
//   select all|none|active|normal            the four selection buttons
//   tick KEY, untick KEY                     a click on that element's check box (KEY as
//                                            `theme elements` prints it); a row already so is an
//                                            error of the script
//   brightness N, saturation N, hue N        the slider dragged to N and let go
//   drag brightness|saturation|hue N         dragged to N without letting go
//   undo, redo, reset, save, save-as,        the buttons; a save that worked closes the window
//   about, help, close
//   export FOLDER                            copies the working copy of the open theme there
//   state                                    prints each row (key, file, group, 1 or 0 ticked,
//                                            tab-separated), then "undo N", "redo N",
//                                            "modified yes|no"
// While the save-as dialog is up, its lines (theme_store/SaveAsScript.h), registered for frmSaveAs:
//   name TEXT, title TEXT                    the box cleared, then TEXT typed (blanks inside kept)
//   apply yes|no                             the "Apply to entire web" box
//   ok, cancel                               its Save and Cancel buttons

namespace ThemeTinctoriaScript {

// Registers the lines of the window and of its save-as dialog.
void Register();

}  // namespace ThemeTinctoriaScript
