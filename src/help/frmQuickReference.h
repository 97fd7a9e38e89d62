#pragma once
// The quick reference card: a short step-by-step guide to the theme tool.

#include "forms/forms.h"

class frmQuickReference : public forms::Form {
 public:
  frmQuickReference();

  // The theme editor's first paint: the card with its check box, unless the user asked not to
  // see it again (the "QuickReference" setting of Theme Tinctoria), which ticking it stores.
  static void ShowAtFirstPaint();

  forms::Label lblTitle{*this, "lblTitle"};
  forms::TextBox txtQuickReference{*this, "txtQuickReference"};
  forms::CheckBox chkDontShow{*this, "chkDontShow"};
  forms::CommandButton btnOK{*this, "btnOK"};

 private:
  void Form_Load() override;
  void btnOK_Click();
};
