#include "shared/notice.h"

#include "shared/frmPromptDuplicate.h"

namespace modSharedCode {

bool ShowNotice(const std::string& message, const std::string& title, int icon) {
  frmPromptDuplicate dialog;
  dialog.SetCaption(title);
  dialog.lblMessage.SetCaption(message);
  dialog.SetIcon(icon);
  dialog.Show(forms::vbModal);
  // Closed by its frame, the dialog is unloaded and its box reads unticked again.
  const bool showAgain = dialog.chkDontShowAgain.Value() != forms::vbChecked;
  dialog.Unload();
  return showAgain;
}

}  // namespace modSharedCode
