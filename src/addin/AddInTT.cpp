/*
 * Runs the theme tool's side of the connection, with a single menu item held by the member that
 * receives its clicks. Connection errors are logged and click errors are shown, so neither leaves
 * as a standard exception. BeginConnection comes first because creating the menu item uses the
 * application pointer it stores.
 */
#include "addin/AddInTT.h"

#include "addin/AddinConnection.h"
#include "addin/AddinWindows.h"
#include "addin/modAddinCommon.h"

namespace {
constexpr const char* kApplication = "Theme Tinctoria";
}

void AddInTT::OnConnection(const com::ComPtr<com::IUnknown>& Application, office::ext_ConnectMode,
                           const com::ComPtr<com::IUnknown>&, std::vector<com::Variant>&) {
  try {
    AddinConnection::BeginConnection(Application, "TT", kApplication, "Connecting TT: ");
    p_mctlBtnEvents.Set(AddinConnection::CreateFormatMenuItem("ThemeTinctoria", "Theme Tinctoria..."));
    // Reached only when creation returned nothing without raising; an exception goes straight to
    // the log line below.
    if (!p_mctlBtnEvents)
      AddinConnection::ShowMissingItemNotice(
          kApplication, "NoTTAddinError",
          "Failed to create Theme tinctoria menu item under Format menu. Theme tinctoria will not be accessible.");
    modAddinCommon::LogAddinLine("TT connection complete");
  } catch (const std::exception& error) {
    modAddinCommon::LogAddinLine("Error connecting TT: " + modAddinCommon::ErrorDescription(error));
  }
}

void AddInTT::OnDisconnection(office::ext_DisconnectMode, std::vector<com::Variant>&) {
  AddinConnection::RemoveSplash(kApplication);
  AddinConnection::DeleteButton(p_mctlBtnEvents);
}

void AddInTT::p_mctlBtnEvents_Click(const com::ComPtr<office::CommandBarButton>&, bool&) {
  try {
    AddinWindows::ShowThemeTinctoria();
  } catch (const std::exception& error) {
    modAddinCommon::ShowAddInError(error);
  }
}
