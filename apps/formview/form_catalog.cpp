#include "form_catalog.h"

#include "frontpage/running_frontpage.h"
#include "help/frmAbout.h"
#include "help/frmQuickReference.h"
#include "image_editor/frmImageTinctoria.h"
#include "theme_editor/frmJPEGQF.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "theme_store/frmSaveAs.h"
#include "theme_store/modFPOLE.h"
#include "web_dialog/frmWebOpen.h"
#include "win/ansi_text.h"
#include "win/files.h"

namespace formview {

namespace {

// The editor windows and the web dialog show FrontPage's open web: FrontPage runs, for as long as
// the viewer does, with the sample web that tinctoria-setup makes, when the prefix has it.
void StartFrontPage() {
  static fp::RunningFrontPage frontPage;
  constexpr const char* kSampleWeb = "C:\\Documents and Settings\\user\\My Documents\\My Webs\\Sample";
  if (win::FolderExists(kSampleWeb)) frontPage.OpenWeb(kSampleWeb);
  modFPOLE::g_FPApp = frontPage.App();
}

std::unique_ptr<forms::Form> MakeThemeWindow() {
  StartFrontPage();
  return std::make_unique<frmThemeTinctoria>();
}

std::unique_ptr<forms::Form> MakeImageWindow() {
  StartFrontPage();
  return std::make_unique<frmImageTinctoria>();
}

// As the image editor opens it to choose an image of the web.
std::unique_ptr<forms::Form> MakeWebDialog() {
  StartFrontPage();
  auto dialog = std::make_unique<frmWebOpen>();
  dialog->ModeOpen = true;
  dialog->SetCaption("Open");
  return dialog;
}

// As Save As opens it for the sample theme harbour.
std::unique_ptr<forms::Form> MakeSaveAsDialog() {
  StartFrontPage();
  auto dialog = std::make_unique<frmSaveAs>();
  dialog->SetRequest("Enter new theme details:\r\n", "harbour", "Harbour", true);
  return dialog;
}

const FormEntry kForms[] = {
    {"frmAbout", Make<frmAbout>},    {"frmImageTinctoria", MakeImageWindow},
    {"frmJPEGQF", Make<frmJPEGQF>},  {"frmQuickReference", Make<frmQuickReference>},
    {"frmSaveAs", MakeSaveAsDialog}, {"frmThemeTinctoria", MakeThemeWindow},
    {"frmWebOpen", MakeWebDialog},
};

}  // namespace

std::span<const FormEntry> RegisteredForms() { return kForms; }

const FormEntry* FindForm(std::string_view name) {
  for (const FormEntry& entry : kForms) {
    if (win::EqualsIgnoreCase(entry.name, name)) return &entry;
  }
  return nullptr;
}

}  // namespace formview
