#pragma once
// The tools' windows as the add-ins open them: one instance of each for the whole library,
// made on first use, shown modally.

namespace AddinWindows {

// Returns once the window has closed.
void ShowThemeTinctoria();
void ShowImageTinctoria();

}  // namespace AddinWindows
