/*
 * Builds the About box, fills it as it loads and hands the logging mode back. ShowFor calls
 * RunModal, which must store the tool and mode before the modal Show, because Form_Load fills the
 * controls from those members. Only OK copies the check box into the stored mode. A link's caption
 * is both what the user sees and the address its click handler opens.
 */
#include "help/frmAbout.h"

#include <functional>
#include <string>

#include "help/frmQuickReference.h"
#include "help/installation_links.h"
#include "resources/modResources.h"
#include "shared/diagnostic_log.h"
#include "shared/path_utilities.h"
#include "shared/settings.h"

namespace {

constexpr unsigned kLinkColour = 0xFF0000;  // blue, as VB's RGB(0, 0, 255)

// Filling the box is best effort: a step that fails is skipped and the next one runs.
void Attempt(const std::function<void()>& step) {
  // Swallows only exceptions derived from std::exception; anything else thrown by a step still
  // leaves Form_Load.
  try {
    step();
  } catch (const std::exception&) {
  }
}

void StyleLink(forms::Label& link) {
  link.SetForeColor(kLinkColour);
  link.SetFontUnderline(true);
  // Hidden until ShowLink has an address, so a link whose reading step throws stays out of sight.
  link.SetVisible(false);
}

// A link is shown only when the installation gives one.
void ShowLink(forms::Label& link, const std::string& address) {
  link.SetCaption(address);
  link.SetVisible(!address.empty());
}

}  // namespace

frmAbout::frmAbout() : Form("frmAbout") {
  SetCaption("Tinctoria");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinMaxButtons(false, false);
  // In twips: at 15 twips per pixel this is 324 by 279 pixels.
  SetClientSize(4860, 4185);
  Image1.Move(240, 240, 1440, 1440);
  Image1.SetPicture(forms::LoadPicture(modResources::LoadFormPicture("frmAbout.Image1")));
  lblName.Move(1920, 360, 2700, 375);
  lblName.SetFontBold(true);
  lblVersion.Move(1920, 840, 2700, 255);
  lblWebSiteLink.Move(240, 1980, 4380, 255);
  StyleLink(lblWebSiteLink);
  lblEmailAddrLink.Move(240, 2310, 4380, 255);
  StyleLink(lblEmailAddrLink);
  chkLogging.Move(240, 2880, 2400, 255);
  chkLogging.SetCaption("Enable logging");
  btnQuickReference.Move(240, 3570, 1695, 375);
  btnQuickReference.SetCaption("Quick Reference");
  btnOK.Move(3525, 3570, 1095, 375);
  btnOK.SetCaption("OK");
  btnOK.SetDefault(true);

  lblWebSiteLink.OnClick = [this] { lblWebSiteLink_Click(); };
  lblEmailAddrLink.OnClick = [this] { lblEmailAddrLink_Click(); };
  btnQuickReference.OnClick = [this] { btnQuickReference_Click(); };
  btnOK.OnClick = [this] { btnOK_Click(); };
}

void frmAbout::RunModal(std::int16_t tool, std::int16_t& logging) {
  m_tool = tool;
  m_logging = logging;
  Show(forms::vbModal);
  // Closed without OK, m_logging still holds the value passed in, so the caller's mode does not
  // change.
  logging = m_logging;
}

void frmAbout::ShowFor(std::int16_t tool) {
  frmAbout box;
  box.RunModal(tool, modSharedCode::g_LogMode);
  // Runs however the box was closed; without OK it stores the unchanged mode again. A tool number
  // other than 1 counts as the image tool.
  modSharedCode::WriteSetting(tool == 1 ? "Theme Tinctoria" : "Image Tinctoria", "Window", "Logging",
                              std::to_string(modSharedCode::g_LogMode));
}

void frmAbout::Form_Load() {
  Attempt([&] { lblName.SetCaption(std::string(m_tool == 1 ? "Theme" : "Image") + " Tinctoria\u2122"); });
  Attempt([&] { lblVersion.SetCaption("Version " + modSharedCode::GetVersionString(false)); });
  // A mode the box cannot show (other than 0, 1 and 2) leaves it unticked.
  Attempt([&] { chkLogging.SetValue(m_logging); });
  // One step for both labels: if the cursor cannot be loaded, neither label is touched.
  Attempt([&] {
    const forms::MouseIcon hand = modResources::LoadResCursor(101);
    for (forms::Label* link : {&lblWebSiteLink, &lblEmailAddrLink}) {
      link->SetMouseIcon(hand);
      link->SetMousePointer(forms::vbCustom);
    }
  });
  Attempt([&] { ShowLink(lblWebSiteLink, ReadWebSiteLink()); });
  Attempt([&] { ShowLink(lblEmailAddrLink, ReadMailLink()); });
}

void frmAbout::lblWebSiteLink_Click() { modSharedCode::ShellOpen(lblWebSiteLink.Caption(), ""); }

void frmAbout::lblEmailAddrLink_Click() { modSharedCode::ShellOpen(lblEmailAddrLink.Caption(), ""); }

void frmAbout::btnQuickReference_Click() {
  frmQuickReference card;
  // Only ShowAtFirstPaint stores this choice, so the box is hidden where ticking it would have no
  // effect.
  card.chkDontShow.SetVisible(false);
  card.Show(forms::vbModal);
  // The card's OK button only hides it, so the unloading is left to this method.
  card.Unload();
}

void frmAbout::btnOK_Click() {
  m_logging = static_cast<std::int16_t>(chkLogging.Value());
  Unload();
}
