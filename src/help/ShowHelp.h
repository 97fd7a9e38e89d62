#pragma once
// The editor windows' Help button.

// Opens the help file "tinctoria.hlp" beside this library in the help viewer, through the toolkit.
void ShowHelp();
