#pragma once
// tinctoria theme recolour and theme export: the theme editor's window played headless from the
// options, as a person would work it, so that a batch run and the window never disagree.
//
// recolour opens the theme NAME (its name or its label in the theme list), ticks the elements
// whose keys match the --elements patterns (shell wildcards; all elements when none is given; a
// pattern that matches no element is a bad argument), moves the sliders given and saves, by
// Save or by Save As with the new name and title (and "Apply to entire web" with --apply-to-web).
// A theme the window does not list (installed but not used by the web, or none at all) is a bad
// argument told by its name before anything runs. What comes up only sometimes is answered from
// the options: the About box and the quick reference card with OK, the JPEG quality window with
// --quality (its own value without it), the overwrite warning with Yes when --yes is given, a
// notice ("Don't show this message again") with OK, its box left as it is. A question nothing
// answers (the overwrite warning without --yes) ends the run with status 3 and its text on
// standard error, nothing written. A message box with OK alone asks nothing: the window's report
// of a failure (a refusal of the save-as dialog, a save that failed) ends the run with status 1
// and its text on standard error once the window has handled it; a notice has its text written
// there and the run goes on.
//
// export writes the files of the theme NAME (its name or its title) into FOLDER: those of an
// installed theme (`theme list`), saved to the web or not, its package unpacked as FrontPage
// unpacks a theme it applies, with its .inf; a theme only the web has, as the window opens it. A
// name neither has is a bad argument.
//
// variants makes one recoloured copy of the theme per hue from FROM to TO by STEP (every element,
// the other sliders as given) in FOLDER/hue-N, each with its preview page beside it as the window
// makes it, nothing installed, and a contact sheet FOLDER/index.html that shows the preview pages
// side by side. Its theme and its boxes are taken as recolour takes them.
//
// Progress goes to standard output (progress_display.h): on a terminal a line a stage (a variant
// of variants with its number) and a bar redrawn in place for the elements the pass rebuilds;
// elsewhere plain lines, one for each element too. --quiet silences it. --log copies the
// diagnostic log to standard error.

#include <functional>
#include <span>
#include <string>

namespace tinctoria_cli {

inline constexpr const char* kThemeRecolourUsage =
    "tinctoria theme recolour NAME [--web FOLDER] [--elements PATTERN]... [--brightness P] [--saturation P] "
    "[--hue D] [--quality Q] (--save | --save-as NEW-NAME [--title TITLE]) [--apply-to-web] [--yes] [--quiet] "
    "[--log]";
inline constexpr const char* kThemeExportUsage = "tinctoria theme export NAME FOLDER [--web FOLDER] [--quiet] [--log]";

inline constexpr const char* kThemeVariantsUsage =
    "tinctoria theme variants NAME --hue FROM:TO:STEP [--brightness P] [--saturation P] --out FOLDER [--web FOLDER] "
    "[--quiet] [--log]";

int RunThemeRecolour(std::span<char* const> arguments);
int RunThemeExport(std::span<char* const> arguments);
int RunThemeVariants(std::span<char* const> arguments);

// What a batch verb's player answers unscripted (session_player::Player::AnswerUnscripted): the
// About box, the quick reference card and notices with OK, `more` for the rest; a question left
// unanswered ("") has its text written to standard error.
std::function<std::string(const std::string&)> BatchAnswers(std::function<std::string(const std::string&)> more);
// Writes the question to standard error as one the options leave unanswered; status 3.
int LeftUnanswered(const std::string& question);

}  // namespace tinctoria_cli
