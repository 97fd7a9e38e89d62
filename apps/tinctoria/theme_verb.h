#pragma once
// tinctoria theme elements THEME-FOLDER [--log]: opens a theme folder as the theme editor opens
// FrontPage's copy of a theme, and prints its element rows in order, one a line: key, a tab,
// file name, a tab, image group. --log also writes the diagnostic log lines of the opening to
// standard error. Messages the editor would show go to standard error.
// tinctoria theme edit, install, list, recolour and export: theme_edit_verb.h, theme_install_verb.h,
// theme_list_verb.h, theme_batch_verbs.h.

#include <span>

namespace tinctoria_cli {

inline constexpr const char* kThemeUsage =
    "tinctoria theme elements THEME-FOLDER [--log]\n"
    "  tinctoria theme edit [--web FOLDER] [--script FILE|-] [--log]\n"
    "  tinctoria theme install FOLDER [--shared] [--apply-to-web] [--web FOLDER]\n"
    "  tinctoria theme list [--web FOLDER]\n"
    "  tinctoria theme recolour NAME [--web FOLDER] [--elements PATTERN]... [--brightness P] [--saturation P] "
    "[--hue D] [--quality Q] (--save | --save-as NEW-NAME [--title TITLE]) [--apply-to-web] [--yes] [--quiet] "
    "[--log]\n"
    "  tinctoria theme export NAME FOLDER [--web FOLDER] [--quiet] [--log]\n"
    "  tinctoria theme variants NAME --hue FROM:TO:STEP [--brightness P] [--saturation P] --out FOLDER [--web FOLDER] "
    "[--quiet] [--log]";

int RunTheme(std::span<char* const> arguments);

}  // namespace tinctoria_cli
