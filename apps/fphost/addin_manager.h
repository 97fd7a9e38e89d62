#pragma once
// FrontPage's COM add-ins, as FrontPage finds and runs them: those registered under
// HKEY_CURRENT_USER\Software\Microsoft\Office\FrontPage\Addins\<ProgID> with LoadBehavior 3 are
// created and connected at start (IDTExtensibility2::OnConnection), and all connected ones are
// disconnected when the host ends. A played host also loads the libraries of the others, without
// creating anything of theirs, for the script lines they register. Unloading and loading one again
// is what the COM Add-Ins dialog does: the add-in is disconnected or connected, and its
// LoadBehavior becomes 2 or 3.

#include <string>
#include <string_view>
#include <vector>

#include "com/com_ptr.h"
#include "com/unknown.h"
#include "office/extensibility.h"
#include "win/vb_error.h"

namespace fphost {

struct AddIn {
  std::string progId;
  std::string friendlyName;
  std::string description;
  int loadBehavior = 0;
  com::ComPtr<office::IDTExtensibility2> created;    // its object, from creation until it is unloaded
  com::ComPtr<office::IDTExtensibility2> connected;  // nothing while not loaded
};

class AddInManager {
 public:
  explicit AddInManager(com::ComPtr<com::IUnknown> application);
  ~AddInManager();
  AddInManager(const AddInManager&) = delete;
  AddInManager& operator=(const AddInManager&) = delete;

  // Reads the registered add-ins and creates the objects of those that load at start, which
  // loads their libraries: what a library registers as it loads (its windows' script lines) is
  // known from then on. A failure is written to standard error.
  void Create();
  // Loads the server library of every registered add-in that Create did not create, as
  // CoGetClassObject does, creating and connecting nothing: what the library registers as it
  // loads is then known for an add-in left unloaded at start that a script loads later.
  void LoadLibraries();
  // Connects the add-ins that load at start, created first when Create was not called.
  void Start();
  // Disconnects every connected add-in, as at the host's end.
  void Shutdown();
  const std::vector<AddIn>& AddIns() const { return m_addIns; }
  // By ProgID or friendly name, without regard to case; nothing when none is registered so.
  AddIn* Find(std::string_view name);
  // What went wrong, "" when it worked; a failure is also written to standard error.
  std::string Load(AddIn& addIn);
  std::string Unload(AddIn& addIn);

 private:
  std::string CreateObjectOf(AddIn& addIn);
  std::string Connect(AddIn& addIn, office::ext_ConnectMode mode);
  static std::string LoadFailure(const AddIn& addIn, const win::VbError& error, const std::string& reason);
  void Disconnect(AddIn& addIn, office::ext_DisconnectMode mode);

  com::ComPtr<com::IUnknown> m_application;
  std::vector<AddIn> m_addIns;
  bool m_created = false;
};

}  // namespace fphost
