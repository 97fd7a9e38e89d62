#pragma once
// The notice dialog with its "Don't show this message again" box, shown by ShowNotice.

#include "forms/forms.h"

class frmPromptDuplicate : public forms::Form {
 public:
  frmPromptDuplicate();

  // Shows the icon of a message-box kind: 16 stop, 32 question, 64 information, else none.
  void SetIcon(int kind);

  forms::Image imgQuestion{*this, "imgQuestion"};
  forms::Image imgStop{*this, "imgStop"};
  forms::Image imgInformation{*this, "imgInformation"};
  forms::Label lblMessage{*this, "lblMessage"};
  forms::CheckBox chkDontShowAgain{*this, "chkDontShowAgain"};
  forms::CommandButton btnOK{*this, "btnOK"};

 private:
  void btnOK_Click();
};
