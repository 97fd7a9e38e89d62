#pragma once
// Image Tinctoria's add-in object: when FrontPage connects it, it records FrontPage's application
// for the whole library, sets the log up, puts a picture button at the end of the Pictures
// toolbar and "Image Tinctoria..." at the end of the Format menu; both open the image window
// modally. Disconnection removes them.

#include <vector>

#include "com/object.h"
#include "office/button_events.h"
#include "office/extensibility.h"

inline constexpr com::CLSID CLSID_AddInIT = com::GuidLiteral("{B3D4C8E2-71A6-4F09-9E5C-2A8D6F41B07C}");

class AddInIT final : public com::Object<office::IDTExtensibility2> {
 public:
  void OnConnection(const com::ComPtr<com::IUnknown>& Application, office::ext_ConnectMode ConnectMode,
                    const com::ComPtr<com::IUnknown>& AddInInst, std::vector<com::Variant>& custom) override;
  void OnDisconnection(office::ext_DisconnectMode RemoveMode, std::vector<com::Variant>& custom) override;
  void OnAddInsUpdate(std::vector<com::Variant>&) override {}
  void OnStartupComplete(std::vector<com::Variant>&) override {}
  void OnBeginShutdown(std::vector<com::Variant>&) override {}

 private:
  void m_btnIT_Click(const com::ComPtr<office::CommandBarButton>& Ctrl, bool& CancelDefault);
  void m_btnITToolbar_Click(const com::ComPtr<office::CommandBarButton>& Ctrl, bool& CancelDefault);

  office::ButtonWithEvents m_btnIT{[this](const com::ComPtr<office::CommandBarButton>& Ctrl, bool& CancelDefault) {
    m_btnIT_Click(Ctrl, CancelDefault);
  }};
  office::ButtonWithEvents m_btnITToolbar{[this](const com::ComPtr<office::CommandBarButton>& Ctrl,
                                                 bool& CancelDefault) { m_btnITToolbar_Click(Ctrl, CancelDefault); }};
};
