#pragma once
// Theme Tinctoria's add-in object: when FrontPage connects it, it records FrontPage's application
// for the whole library, sets the log up and puts "Theme Tinctoria..." at the end of the Format
// menu; a click on that item opens the theme window modally. Disconnection removes the item.

#include <vector>

#include "com/object.h"
#include "office/button_events.h"
#include "office/extensibility.h"

inline constexpr com::CLSID CLSID_AddInTT = com::GuidLiteral("{6E1A0F9D-3B57-4C2E-A4D8-5F0B7C19E2A3}");

class AddInTT final : public com::Object<office::IDTExtensibility2> {
 public:
  void OnConnection(const com::ComPtr<com::IUnknown>& Application, office::ext_ConnectMode ConnectMode,
                    const com::ComPtr<com::IUnknown>& AddInInst, std::vector<com::Variant>& custom) override;
  void OnDisconnection(office::ext_DisconnectMode RemoveMode, std::vector<com::Variant>& custom) override;
  void OnAddInsUpdate(std::vector<com::Variant>&) override {}
  void OnStartupComplete(std::vector<com::Variant>&) override {}
  void OnBeginShutdown(std::vector<com::Variant>&) override {}

 private:
  void p_mctlBtnEvents_Click(const com::ComPtr<office::CommandBarButton>& Ctrl, bool& CancelDefault);

  office::ButtonWithEvents p_mctlBtnEvents{[this](const com::ComPtr<office::CommandBarButton>& Ctrl,
                                                  bool& CancelDefault) { p_mctlBtnEvents_Click(Ctrl, CancelDefault); }};
};
