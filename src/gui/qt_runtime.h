#pragma once
// The one QApplication of the process, created on first use so that the system's windows can
// run inside a host that already has one or in a program that has none.

class QApplication;

namespace gui {

// Chromium's sandbox refuses to start as root; only then is it switched off, so that a
// user's own session keeps it. Must run before the first web view is created.
void DisableWebEngineSandboxWhenRoot();

// The running QApplication, or a new one (with the settings WebEngine needs at creation). A
// program that finds no display says so in one line, with how to run it offscreen, and exits 1,
// instead of Qt's abort.
QApplication& EnsureApplication();

// Gives Qt WebEngine a storage folder of this process's own; call it before the first web view.
// Chromium keeps caches there even off the record (its GPU cache), by default in one folder for
// every program of ours the user runs: a process that finds them in use renames and deletes them
// under the others, and one whose mapping of them is cut short dies of SIGBUS. EndApplication
// removes the folder; what a killed process left goes at the next start.
void UseOwnWebStorage();

// Destroys the QApplication that EnsureApplication made, once the program's windows are gone.
// Qt WebEngine stops its threads with it; left to the exit handlers, those threads still run
// while the libraries' static objects are destroyed, and the process ends by a signal.
void EndApplication();

}  // namespace gui
