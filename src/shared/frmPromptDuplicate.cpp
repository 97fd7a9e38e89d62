/*
 * Lays out the notice dialog and switches its icon. The three images share one spot and start
 * hidden, so none shows until SetIcon is called. The OK button only hides the form, so that the
 * caller can still read the tick box once the modal Show returns.
 */
#include "shared/frmPromptDuplicate.h"

#include "resources/modResources.h"

namespace {

void PlaceIcon(forms::Image& image, std::string_view resource) {
  image.Move(180, 120, 480, 480);
  image.SetPicture(forms::LoadPicture(modResources::LoadFormPicture(resource)));
  image.SetVisible(false);
}

}  // namespace

frmPromptDuplicate::frmPromptDuplicate() : Form("frmPromptDuplicate") {
  SetBorderStyle(forms::vbFixedDialog);
  SetMinMaxButtons(false, false);
  SetClientSize(4770, 2130);
  PlaceIcon(imgQuestion, "frmPromptDuplicate.imgQuestion");
  PlaceIcon(imgStop, "frmPromptDuplicate.imgStop");
  PlaceIcon(imgInformation, "frmPromptDuplicate.imgInformation");
  lblMessage.Move(825, 120, 3765, 1005);
  chkDontShowAgain.Move(1118, 1260, 2535, 225);
  chkDontShowAgain.SetCaption("Don't show this message again");
  btnOK.Move(1868, 1650, 1035, 375);
  btnOK.SetCaption("OK");
  btnOK.SetDefault(true);
  btnOK.OnClick = [this] { btnOK_Click(); };
}

void frmPromptDuplicate::SetIcon(int kind) {
  // Hiding all three first keeps a second call from stacking icons. The kind is compared whole, so
  // a value with button flags added shows none.
  imgStop.SetVisible(false);
  imgQuestion.SetVisible(false);
  imgInformation.SetVisible(false);
  if (kind == forms::vbCritical) imgStop.SetVisible(true);
  if (kind == forms::vbQuestion) imgQuestion.SetVisible(true);
  if (kind == forms::vbInformation) imgInformation.SetVisible(true);
}

void frmPromptDuplicate::btnOK_Click() { Hide(); }
