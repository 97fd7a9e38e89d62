/*
 * Reads the registered add-ins and takes each from a registry entry to a created object and then a
 * connected one. Create fills the list and makes the objects of those with LoadBehavior 3, and
 * Start connects them. Load and Unload do the same for one add-in while the host runs, and store
 * its new LoadBehavior. Start and Load share Connect, Shutdown and Unload share Disconnect, and a
 * win::VbError from an add-in is caught here instead of reaching the caller.
 */
#include "addin_manager.h"

#include <cstdio>

#include "com/create_object.h"
#include "win/ansi_text.h"
#include "win/registry.h"
#include "win/vb_error.h"

namespace fphost {
namespace {

constexpr const char* kAddinsKey = "Software\\Microsoft\\Office\\FrontPage\\Addins";
constexpr int kLoadAtStartup = 3;
constexpr int kUnloaded = 2;

std::string ReadText(win::HKEY key, const char* name) {
  char value[1024] = {};
  // One byte is held back so that the zeroed buffer still ends the text when the stored value has
  // no terminator of its own. A value that does not fit fails the query and reads as empty.
  win::DWORD size = sizeof value - 1;
  win::DWORD type = 0;
  if (win::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<win::BYTE*>(value), &size) !=
          win::ERROR_SUCCESS ||
      type != win::REG_SZ)
    return {};
  return value;
}

// A missing value, or one of another type, reads as 0. That differs from kLoadAtStartup, so such
// an add-in stays unloaded at start.
int ReadNumber(win::HKEY key, const char* name) {
  win::DWORD value = 0;
  win::DWORD size = sizeof value;
  win::DWORD type = 0;
  if (win::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<win::BYTE*>(&value), &size) !=
          win::ERROR_SUCCESS ||
      type != win::REG_DWORD)
    return 0;
  return static_cast<int>(value);
}

// Opens the key without creating it: when the add-in's key is gone, nothing is written and the
// caller is not told.
void WriteLoadBehavior(const std::string& progId, int loadBehavior) {
  win::HKEY key = 0;
  if (win::RegOpenKeyA(win::HKEY_CURRENT_USER, (std::string(kAddinsKey) + "\\" + progId).c_str(), &key) !=
      win::ERROR_SUCCESS)
    return;
  const win::DWORD value = static_cast<win::DWORD>(loadBehavior);
  win::RegSetValueExA(key, "LoadBehavior", 0, win::REG_DWORD, reinterpret_cast<const win::BYTE*>(&value), sizeof value);
  win::RegCloseKey(key);
}

std::vector<AddIn> ReadRegisteredAddIns() {
  std::vector<AddIn> addIns;
  win::HKEY list = 0;
  if (win::RegOpenKeyA(win::HKEY_CURRENT_USER, kAddinsKey, &list) != win::ERROR_SUCCESS) return addIns;
  char name[256] = {};
  for (win::DWORD index = 0; win::RegEnumKeyA(list, index, name, sizeof name) == win::ERROR_SUCCESS; ++index) {
    win::HKEY key = 0;
    if (win::RegOpenKeyA(list, name, &key) != win::ERROR_SUCCESS) continue;
    addIns.push_back({name, ReadText(key, "FriendlyName"), ReadText(key, "Description"),
                      ReadNumber(key, "LoadBehavior"), nullptr, nullptr});
    win::RegCloseKey(key);
  }
  win::RegCloseKey(list);
  return addIns;
}

}  // namespace

AddInManager::AddInManager(com::ComPtr<com::IUnknown> application) : m_application(std::move(application)) {}

AddInManager::~AddInManager() { Shutdown(); }

void AddInManager::Create() {
  m_addIns = ReadRegisteredAddIns();
  // Makes LoadLibraries and Start use this list. Reading the registry again would replace the
  // entries along with the objects they hold.
  m_created = true;
  for (AddIn& addIn : m_addIns)
    if (addIn.loadBehavior == kLoadAtStartup) CreateObjectOf(addIn);
}

void AddInManager::LoadLibraries() {
  if (!m_created) Create();
  for (const AddIn& addIn : m_addIns) {
    if (addIn.created) continue;
    try {
      com::ClassObjectOf(addIn.progId);
    } catch (const win::VbError&) {
      // Nothing of an add-in that is not loaded is the start's business: Load reports why.
    }
  }
}

void AddInManager::Start() {
  if (!m_created) Create();
  // An add-in whose object could not be made in Create is passed over here; a later Load tries
  // again.
  for (AddIn& addIn : m_addIns)
    if (addIn.loadBehavior == kLoadAtStartup && addIn.created) Connect(addIn, office::ext_cm_Startup);
}

// LoadBehavior is left as it is, so the same add-ins load at the next start. After an explicit
// call the destructor's call finds nothing connected.
void AddInManager::Shutdown() {
  for (AddIn& addIn : m_addIns)
    if (addIn.connected) Disconnect(addIn, office::ext_dm_HostShutdown);
}

AddIn* AddInManager::Find(std::string_view name) {
  for (AddIn& addIn : m_addIns)
    if (win::EqualsIgnoreCase(addIn.progId, name) || win::EqualsIgnoreCase(addIn.friendlyName, name)) return &addIn;
  return nullptr;
}

std::string AddInManager::Load(AddIn& addIn) {
  if (addIn.connected) return addIn.friendlyName + " is loaded already";
  const std::string failure = Connect(addIn, office::ext_cm_AfterStartup);
  if (failure.empty()) {
    // Stored only after a load that worked, so a failed one leaves the registered value as it was.
    addIn.loadBehavior = kLoadAtStartup;
    WriteLoadBehavior(addIn.progId, kLoadAtStartup);
  }
  return failure;
}

std::string AddInManager::Unload(AddIn& addIn) {
  if (!addIn.connected) return addIn.friendlyName + " is not loaded";
  Disconnect(addIn, office::ext_dm_UserClosed);
  addIn.loadBehavior = kUnloaded;
  WriteLoadBehavior(addIn.progId, kUnloaded);
  return {};
}

std::string AddInManager::CreateObjectOf(AddIn& addIn) {
  try {
    addIn.created = com::CreateObjectAs<office::IDTExtensibility2>(addIn.progId);
    return {};
  } catch (const win::VbError& error) {
    return LoadFailure(addIn, error, com::LastCreateObjectFailure());
  }
}

std::string AddInManager::Connect(AddIn& addIn, office::ext_ConnectMode mode) {
  if (!addIn.created)
    if (std::string failure = CreateObjectOf(addIn); !failure.empty()) return failure;
  try {
    std::vector<com::Variant> custom;
    addIn.created->OnConnection(m_application, mode, nullptr, custom);
    // Set only once OnConnection has returned, so an add-in that raised an error there does not
    // count as loaded.
    addIn.connected = addIn.created;
    return {};
  } catch (const win::VbError& error) {
    // The object that failed to connect is dropped, so the next Load creates a new one.
    addIn.created = nullptr;
    return LoadFailure(addIn, error, {});
  }
}

std::string AddInManager::LoadFailure(const AddIn& addIn, const win::VbError& error, const std::string& reason) {
  const std::string failure = "the add-in " + addIn.progId + " could not be loaded: " + error.Description() +
                              (reason.empty() ? "" : " (" + reason + ")");
  std::fprintf(stderr, "fphost: %s\n", failure.c_str());
  return failure;
}

void AddInManager::Disconnect(AddIn& addIn, office::ext_DisconnectMode mode) {
  std::vector<com::Variant> custom;
  try {
    addIn.connected->OnDisconnection(mode, custom);
  } catch (const win::VbError& error) {
    std::fprintf(stderr, "fphost: the add-in %s failed to disconnect: %s\n", addIn.progId.c_str(),
                 error.Description().c_str());
  }
  // Both references go even when OnDisconnection raised an error; keeping either would hold the
  // object alive after the unload.
  addIn.connected = nullptr;
  addIn.created = nullptr;
}

}  // namespace fphost
