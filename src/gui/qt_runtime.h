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

}  // namespace gui
