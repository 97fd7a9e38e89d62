/*
 * Runs the image tool's side of the connection: shared start-up first, then a toolbar button and a
 * menu item, each held by a member that routes its clicks here. Both click paths end in one
 * handler. Errors stop at this boundary: those from connecting go to the log, those from a click
 * are shown to the user. BeginConnection has to come first because it sets the application pointer
 * that the later steps dereference.
 */
#include "addin/AddInIT.h"

#include "addin/AddinConnection.h"
#include "addin/AddinWindows.h"
#include "addin/modAddinCommon.h"
#include "resources/modResources.h"
#include "theme_store/modFPOLE.h"

namespace {
constexpr const char* kApplication = "Image Tinctoria";
}

void AddInIT::OnConnection(const com::ComPtr<com::IUnknown>& Application, office::ext_ConnectMode,
                           const com::ComPtr<com::IUnknown>&, std::vector<com::Variant>&) {
  try {
    AddinConnection::BeginConnection(Application, "IT", kApplication, "Connecting IT: ");
    const forms::StdPicture picture = modResources::LoadResPicture(101, modResources::vbResBitmap);
    // A FrontPage without a "Pictures" toolbar raises here, which leaves the menu item out too.
    const com::ComPtr<office::CommandBar> pictures = modFPOLE::g_FPApp->CommandBars()->Item("Pictures");
    m_btnITToolbar.Set(AddinConnection::AsButton(
        modAddinCommon::CreateCommandBarItem(pictures, "ImageTinctoriaToolbar", "", "Image Tinctoria", picture, {},
                                             true, {}, true, true, false, office::msoControlButton)));
    m_btnIT.Set(AddinConnection::CreateFormatMenuItem("ImageTinctoria", "Image Tinctoria..."));
    // These notices cover items that came back as nothing; a raised error jumps past them and
    // leaves only a log line. All three share one suppress key, so silencing one silences the
    // others.
    if (!m_btnIT && !m_btnITToolbar)
      AddinConnection::ShowMissingItemNotice(
          kApplication, "NoITAddinError",
          "Failed to create Image tinctoria menu/toolbar items. Image tinctoria will not be accessible.");
    else if (!m_btnIT)
      AddinConnection::ShowMissingItemNotice(kApplication, "NoITAddinError",
                                             "Failed to create Image Tinctoria menu item under Format menu. But it "
                                             "will be available on the Pictures toolbar.");
    else if (!m_btnITToolbar)
      AddinConnection::ShowMissingItemNotice(kApplication, "NoITAddinError",
                                             "Failed to create Image Tinctoria toolbar item on the Pictures toolbar. "
                                             "But it will be available under Format menu.");
    modAddinCommon::LogAddinLine("IT connection complete");
  } catch (const std::exception& error) {
    modAddinCommon::LogAddinLine("IT connection error: " + modAddinCommon::ErrorDescription(error));
  }
}

// Needs no try block, since the helpers swallow standard exceptions themselves and one failed step
// does not stop the next.
void AddInIT::OnDisconnection(office::ext_DisconnectMode, std::vector<com::Variant>&) {
  AddinConnection::RemoveSplash(kApplication);
  AddinConnection::DeleteButton(m_btnIT);
  AddinConnection::DeleteButton(m_btnITToolbar);
}

void AddInIT::m_btnIT_Click(const com::ComPtr<office::CommandBarButton>&, bool&) {
  try {
    AddinWindows::ShowImageTinctoria();
  } catch (const std::exception& error) {
    modAddinCommon::ShowAddInError(error);
  }
}

// Forwards to the menu item's handler, so both buttons share its error handling.
void AddInIT::m_btnITToolbar_Click(const com::ComPtr<office::CommandBarButton>& Ctrl, bool& CancelDefault) {
  m_btnIT_Click(Ctrl, CancelDefault);
}
