#pragma once
// The interface through which an Office host connects and disconnects its COM add-ins.

#include <vector>

#include "com/com_ptr.h"
#include "com/unknown.h"
#include "com/variant.h"

namespace office {

enum ext_ConnectMode : int {
  ext_cm_AfterStartup = 0,
  ext_cm_Startup = 1,
  ext_cm_External = 2,
  ext_cm_CommandLine = 3,
};

enum ext_DisconnectMode : int {
  ext_dm_HostShutdown = 0,
  ext_dm_UserClosed = 1,
};

struct IDTExtensibility2 : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{3C2E23BE-8721-4F5C-B60B-12F1C575B116}");
  using Base = com::IUnknown;

  // `Application` is the host's application object; `custom` an array the host may fill.
  virtual void OnConnection(const com::ComPtr<com::IUnknown>& Application, ext_ConnectMode ConnectMode,
                            const com::ComPtr<com::IUnknown>& AddInInst, std::vector<com::Variant>& custom) = 0;
  virtual void OnDisconnection(ext_DisconnectMode RemoveMode, std::vector<com::Variant>& custom) = 0;
  virtual void OnAddInsUpdate(std::vector<com::Variant>& custom) = 0;
  virtual void OnStartupComplete(std::vector<com::Variant>& custom) = 0;
  virtual void OnBeginShutdown(std::vector<com::Variant>& custom) = 0;
};

}  // namespace office
