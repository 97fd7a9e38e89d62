/*
 * Plays script lines on the save-as dialog by typing into and clicking its controls, so that the
 * dialog's own handlers and checks run. CheckLine looks at a line's text without needing a dialog;
 * PlayLine needs one.
 */
#include "theme_store/SaveAsScript.h"

namespace SaveAsScript {
namespace {

std::string TypeInto(forms::TextBox& box, const std::string& text) {
  box.UserSelectAll();
  // Backspace clears what was selected; then the text goes in key by key.
  box.UserType("\b" + text);
  return {};
}

}  // namespace

const std::vector<Verb>& Verbs() {
  static const std::vector<Verb> verbs = {{"name", 1}, {"title", 1}, {"apply", 1}, {"ok", 0}, {"cancel", 0}};
  return verbs;
}

std::string CheckLine(const std::string& verb, const std::string& text) {
  if (verb == "apply" && text != "yes" && text != "no") return "\"apply\" takes yes or no";
  return {};
}

std::string PlayLine(frmSaveAs& dialog, const std::string& verb, const std::string& text) {
  if (verb == "name") return TypeInto(dialog.txtThemeName, text);
  if (verb == "title") return TypeInto(dialog.txtThemeTitle, text);
  if (verb == "apply") {
    // The click toggles the box, so it is made only when the state differs from the one wanted;
    // repeating "apply yes" changes nothing.
    if ((dialog.chkApplyToWeb.Value() == forms::vbChecked) != (text == "yes")) dialog.chkApplyToWeb.UserClick();
    return {};
  }
  if (verb == "ok") {
    dialog.cmdSave.UserClick();
    return {};
  }
  if (verb == "cancel") {
    dialog.cmdCancel.UserClick();
    return {};
  }
  return "the save-as dialog takes no \"" + verb + "\"";
}

}  // namespace SaveAsScript
