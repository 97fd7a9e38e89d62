#pragma once
// The dialog that asks for the JPEG quality factor of a colorization pass. The caller shows it
// modally and reads vsQF: the chosen factor after OK, the design value 75 when the user closed
// the dialog by its frame (which unloads it).

#include <string>

#include "forms/forms.h"

class frmJPEGQF : public forms::Form {
 public:
  frmJPEGQF();

  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::Label Label3{*this, "Label3"};
  forms::TextBox txtQF{*this, "txtQF"};
  forms::ScrollBar vsQF{*this, "vsQF", forms::ScrollBar::Orientation::Vertical};
  forms::CommandButton btnOK{*this, "btnOK"};

 private:
  void txtQF_KeyPress(int& keyAscii);
  void txtQF_Change();
  void vsQF_Change();
  void btnOK_Click();

  // The text before the last key, put back when the key made the number too large.
  std::string m_previousText;
};
