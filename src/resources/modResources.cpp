/*
 * Turns resource ids and form picture names into lookups in the EmbeddedPictures() table and hands
 * out what it finds. Numeric ids are first spelled as a type, a space and the number, such as
 * "CURSOR 101", so each picture lookup ends in one exact name comparison. The byte loaders return
 * views into that table, while the picture and cursor loaders pass the same bytes to the forms
 * library. The two strings are constants in the code and come back as copies.
 */
#include "resources/modResources.h"

#include "resources/embedded_pictures.h"
#include "win/vb_error.h"

namespace modResources {

namespace {

[[noreturn]] void RaiseNotFound(std::string_view id) {
  throw win::VbError(326, "Resource with identifier '" + std::string(id) + "' not found");
}

// The search is linear and case-sensitive, and the first match wins. `id` serves only the error
// message, so a failed search for "BITMAP 7" reports just "7".
const EmbeddedPicture& FindPicture(std::string_view name, std::string_view id) {
  for (const EmbeddedPicture& picture : EmbeddedPictures()) {
    if (picture.name == name) return picture;
  }
  RaiseNotFound(id);
}

const EmbeddedPicture& FindResource(int id, int format) {
  // The trailing space belongs to the table name: format 2 and id 101 give "CURSOR 101". Other
  // formats are refused as an invalid call before any search is made.
  const char* type = format == vbResBitmap ? "BITMAP " : format == vbResCursor ? "CURSOR " : nullptr;
  if (!type) throw win::VbError(win::vbErrInvalidProcedureCall);
  return FindPicture(type + std::to_string(id), std::to_string(id));
}

// Paragraphs separated by empty lines, line feeds only: the card shows them with CR LF.
constexpr std::string_view kQuickReference =
    "Follow the simple steps below and create a whole new look for your web site in seconds.\n"
    "\n"
    "Step 1: Bring up a FrontPage web and a page in that web that uses the theme you would like to edit. "
    "To edit a theme without applying it to the entire web, apply a theme to a selected page, then save the page.\n"
    "\n"
    "Step 2: Go to the Format menu and select the Theme Tinctoria. This will bring up the Theme Tinctoria user "
    "interface.\n"
    "\n"
    "Step 3: Select a theme to edit in the Themes popup menu. Tip: Maximize the window so you can see all the theme "
    "graphics at once.\n"
    "\n"
    "Step 4: From the list on the left, select the graphics you wish to colorize.\n"
    "\n"
    "Step 5: Use the Brightness, Saturation and Hue controls to modify the color of the theme graphics.\n"
    "\n"
    "Step 6: Change the color of other selected graphics by repeating steps 4 and 5. If a graphic is selected in "
    "multiple colorization operations, the color change is accumulated.\n"
    "\n"
    "Step 7: Save the Theme by using the Save As button so that other web sites will not be affected by the new "
    "changes. Then name the new theme and press the Save button.\n"
    "\n"
    "See Glintmark Tinctoria Help file for more information.";

constexpr std::string_view kModifiedTheme = "Theme \"%1\" modified.\nDo you wish to save the changes ?";

}  // namespace

std::string LoadResString(int id) {
  if (id == 101) return std::string(kQuickReference);
  if (id == 102) return std::string(kModifiedTheme);
  RaiseNotFound(std::to_string(id));
}

std::span<const std::uint8_t> LoadResData(int id, int format) { return FindResource(id, format).bytes; }

std::span<const std::uint8_t> LoadResData(int id, std::string_view type) {
  return FindPicture(std::string(type) + " " + std::to_string(id), std::to_string(id)).bytes;
}

forms::StdPicture LoadResPicture(int id, int format) { return forms::LoadPicture(FindResource(id, format).bytes); }

// Takes the whole table entry and not just its bytes, because the hot spot is stored beside the
// picture.
forms::MouseIcon LoadResCursor(int id) {
  const EmbeddedPicture& cursor = FindResource(id, vbResCursor);
  return forms::LoadCursor(cursor.bytes, cursor.hotspotX, cursor.hotspotY);
}

// The name is both the search key and the identifier shown in the error.
std::span<const std::uint8_t> LoadFormPicture(std::string_view name) { return FindPicture(name, name).bytes; }

}  // namespace modResources
