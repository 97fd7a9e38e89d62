#pragma once
// The About box, which also carries the switch of the diagnostic log.

#include <cstdint>

#include "forms/forms.h"

class frmAbout : public forms::Form {
 public:
  frmAbout();

  // Tool 1 is Theme Tinctoria, 2 Image Tinctoria. `logging` (0 off, 1 file, 2 debugger output)
  // comes back as the box's check box left it when closed with OK, unchanged otherwise.
  void RunModal(std::int16_t tool, std::int16_t& logging);

  // The editor windows' About button: the box over the process-wide logging mode, which is then
  // stored as the tool's "Logging" setting.
  static void ShowFor(std::int16_t tool);

  forms::Image Image1{*this, "Image1"};
  forms::Label lblName{*this, "lblName"};
  forms::Label lblVersion{*this, "lblVersion"};
  forms::Label lblWebSiteLink{*this, "lblWebSiteLink"};
  forms::Label lblEmailAddrLink{*this, "lblEmailAddrLink"};
  forms::CheckBox chkLogging{*this, "chkLogging"};
  forms::CommandButton btnQuickReference{*this, "btnQuickReference"};
  forms::CommandButton btnOK{*this, "btnOK"};

 private:
  void Form_Load() override;
  void lblWebSiteLink_Click();
  void lblEmailAddrLink_Click();
  void btnQuickReference_Click();
  void btnOK_Click();

  std::int16_t m_tool = 1;
  std::int16_t m_logging = 0;
};
