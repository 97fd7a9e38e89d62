#include "theme_editor/frmJPEGQF.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kHighestQuality = 100;

// The number at the start of the text, as VB's Val reads digits; 0 for none. Capped just above
// the highest quality, so that a long run of digits cannot overflow.
int LeadingNumber(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = std::min(value * 10 + (c - '0'), kHighestQuality + 1);
  }
  return value;
}

}  // namespace

frmJPEGQF::frmJPEGQF() : Form("frmJPEGQF") {
  SetCaption("JPEG Quality Factor");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinMaxButtons(false, false);
  SetClientSize(4680, 1920);
  Label1.Move(150, 60, 4395, 405);
  Label1.SetCaption(
      "One or more selected theme elements are using JPEG images. Please specify the quality factor to be used for "
      "the colorizer.");
  Label2.Move(150, 540, 4395, 405);
  Label2.SetCaption("Note: Set value to 75 or higher to prevent image degradation when the theme is saved.");
  Label3.Move(1410, 1080, 1035, 225);
  Label3.SetCaption("Quality Factor:");
  txtQF.Move(2483, 1050, 405, 285);
  txtQF.SetText("75");
  txtQF.SetToolTipText("JPEG quality factor ( 1 - 100 )");
  // 100 at the top, so that the up arrow raises the quality.
  vsQF.Move(2903, 1050, 195, 315);
  vsQF.SetMin(kHighestQuality);
  vsQF.SetMax(0);
  vsQF.SetValue(75);
  btnOK.Move(1823, 1470, 945, 375);
  btnOK.SetCaption("OK");
  btnOK.SetDefault(true);

  txtQF.OnKeyPress = [this](int& keyAscii) { txtQF_KeyPress(keyAscii); };
  txtQF.OnChange = [this] { txtQF_Change(); };
  vsQF.OnChange = [this] { vsQF_Change(); };
  btnOK.OnClick = [this] { btnOK_Click(); };
}

void frmJPEGQF::txtQF_KeyPress(int& keyAscii) {
  m_previousText = txtQF.Text();
  const bool digit = keyAscii >= '0' && keyAscii <= '9';
  if (!digit && keyAscii != forms::vbKeyBack) keyAscii = 0;
}

void frmJPEGQF::txtQF_Change() {
  if (LeadingNumber(txtQF.Text()) > kHighestQuality) txtQF.SetText(m_previousText);
  // Text that arrived without a key press (pasted) is still kept inside the bar's range.
  vsQF.SetValue(std::min(LeadingNumber(txtQF.Text()), kHighestQuality));
}

void frmJPEGQF::vsQF_Change() {
  if (Visible()) txtQF.SetFocus();
  if (vsQF.Value() < 1) vsQF.SetValue(1);
  txtQF.SetText(std::to_string(vsQF.Value()));
}

void frmJPEGQF::btnOK_Click() { Hide(); }
