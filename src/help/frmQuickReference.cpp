/*
 * Shows the quick reference card and decides whether it appears at the theme editor's first paint.
 * OK only hides the card, so that the code that showed it can still read the check box and then
 * unload it. The card's text comes from a string resource and gets its line ends converted as the
 * form loads.
 */
#include "help/frmQuickReference.h"

#include <charconv>

#include "resources/modResources.h"
#include "shared/settings.h"

namespace {

constexpr const char* kApplication = "Theme Tinctoria";

// The setting read as a number: its leading digits after blanks, 0 when there are none.
int ReadNumber(const std::string& text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  int value = 0;
  // Stops at the first character that is not part of the number: "1x" gives 1. Without digits, or
  // when the number overflows, value keeps its 0.
  std::from_chars(text.data() + start, text.data() + text.size(), value);
  return value;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Expects bare "\n" line ends; a "\r\n" in the input would come out as "\r\r\n".
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

frmQuickReference::frmQuickReference() : Form("frmQuickReference") {
  SetCaption("Theme Tinctoria Quick Reference Card");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinMaxButtons(false, false);
  SetClientSize(6030, 3615);
  lblTitle.Move(120, 120, 5790, 255);
  lblTitle.SetCaption("Theme Tinctoria Quick Reference Card:");
  lblTitle.SetFontBold(true);
  txtQuickReference.Move(120, 450, 5790, 2520);
  txtQuickReference.SetMultiLine(true);
  txtQuickReference.SetLocked(true);
  chkDontShow.Move(120, 3150, 3000, 255);
  chkDontShow.SetCaption("Don't show this message again");
  btnOK.Move(4815, 3105, 1095, 375);
  btnOK.SetCaption("OK");
  btnOK.SetDefault(true);
  btnOK.OnClick = [this] { btnOK_Click(); };
}

void frmQuickReference::ShowAtFirstPaint() {
  if (ReadNumber(modSharedCode::ReadSetting(kApplication, "Window", "QuickReference", "1")) != 1) return;
  frmQuickReference card;
  card.Show(forms::vbModal);
  // Left unticked, nothing is written and the card appears again next time.
  if (card.chkDontShow.Value() == forms::vbChecked) {
    modSharedCode::WriteSetting(kApplication, "Window", "QuickReference", "0");
  }
  card.Unload();
}

// The card is read from its first line, not from where the caret lands after the text is set.
void frmQuickReference::Form_Load() {
  txtQuickReference.SetText(WithCrLf(modResources::LoadResString(101)));
  txtQuickReference.SetSelStart(0);
}

void frmQuickReference::btnOK_Click() { Hide(); }
