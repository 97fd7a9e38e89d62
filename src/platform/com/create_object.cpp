/*
 * Finds a class factory for a ProgID or CLSID and, for the Create functions, has it make the
 * object. A ProgID is looked up among the live registrations, then translated to a CLSID by the
 * registry; the CLSID is looked up there too before a library is loaded. The registrations are
 * shared by all threads under g_activeMutex, while the failure text belongs to one thread. Each
 * failing lookup or creation step ends in Fail, which stores that text and throws.
 */
#include "com/create_object.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "com/class_registry.h"
#include "com/library_path.h"
#include "com/server.h"
#include "win/vb_error.h"

namespace com {
namespace {

// One registration. Several entries may carry the same name; the cookie tells them apart.
struct ActiveClassObject {
  std::uint32_t cookie;
  std::string name;  // see ActiveName
  ComPtr<IClassFactory> factory;
};

// Guards both g_active and g_lastCookie.
std::mutex g_activeMutex;
std::vector<ActiveClassObject> g_active;
std::uint32_t g_lastCookie = 0;

thread_local std::string t_lastFailure;

// ProgIDs compare as registry key names, CLSIDs in their upper-case form.
std::string ActiveName(std::string_view progIdOrClsid) {
  // Brings both kinds of name to one spelling, so that entries can be compared with ==: "x.Doc"
  // becomes "X.DOC", and a CLSID in lower-case digits gets upper-case ones. Only ASCII letters are
  // changed, whatever the locale.
  if (const std::optional<GUID> clsid = ParseGuid(progIdOrClsid)) return FormatGuid(*clsid);
  std::string name(progIdOrClsid);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return name;
}

ComPtr<IClassFactory> FindActiveClassObject(std::string_view progIdOrClsid) {
  const std::string name = ActiveName(progIdOrClsid);
  const std::lock_guard lock(g_activeMutex);
  // Searching from the back lets the newest registration of a name win; once it is revoked, the
  // one before it is found again.
  const auto found = std::find_if(g_active.rbegin(), g_active.rend(),
                                  [&](const ActiveClassObject& entry) { return entry.name == name; });
  // The returned pointer takes its own reference while the lock is still held, so the factory
  // stays alive for the caller even if another thread revokes it right afterwards.
  return found == g_active.rend() ? nullptr : found->factory;
}

// The thrown error carries only the number, so the detail has to be stored first for
// LastCreateObjectFailure.
[[noreturn]] void Fail(const std::string& subject, const std::string& reason) {
  t_lastFailure = subject + ": " + reason;
  throw win::VbError(win::vbErrCantCreateObject);
}

// E_FAIL, for example, gives "0x80004005 (Unspecified error)".
std::string Status(HRESULT hr) { return FormatHResult(hr) + " (" + DescribeHResult(hr) + ")"; }

ComPtr<IUnknown> CreateFromFactory(IClassFactory& factory, const std::string& subject, const std::string& server) {
  ComPtr<IUnknown> object;
  HRESULT hr = E_FAIL;
  // A factory may throw instead of returning a status. A standard exception becomes the same
  // creation error as a failed status, with its text kept in the reason.
  try {
    hr = factory.CreateInstance(nullptr, IID_IUnknown, object.ReleaseAndGetAddressOf());
  } catch (const std::exception& error) {
    Fail(subject, "the class factory of " + server + " failed: " + error.what());
  }
  // A factory that reports success but delivers nothing is treated as failed, so callers never
  // receive an empty pointer.
  if (SUCCEEDED(hr) && !object) hr = E_POINTER;
  if (FAILED(hr)) Fail(subject, "the class factory of " + server + " did not create the object: " + Status(hr));
  t_lastFailure.clear();
  return object;
}

// Goes from the CLSID to the library path in the registry, loads that library and asks its
// DllGetClassObject for the factory. It does not look at live registrations; callers do that
// first.
ComPtr<IClassFactory> LoadClassFactory(const CLSID& clsid, const std::string& subject) {
  const std::string clsidText = FormatGuid(clsid);
  const std::string serverKey = "CLSID\\" + clsidText + "\\InprocServer32";
  std::string library;
  const win::LONG status = detail::ReadClassesValue(serverKey, "", library);
  // A key whose default value is empty names no library, so it is reported like a missing one.
  if (status == win::ERROR_FILE_NOT_FOUND || (status == win::ERROR_SUCCESS && library.empty()))
    Fail(subject, "class " + clsidText + " has no in-process server (no HKEY_CLASSES_ROOT\\" + serverKey + ")");
  if (status != win::ERROR_SUCCESS)
    Fail(subject, "HKEY_CLASSES_ROOT\\" + serverKey + " cannot be read: " + detail::DescribeRegistryStatus(status));

  const std::filesystem::path native = LibraryNativePath(library);
  if (native.empty()) Fail(subject, "the server path \"" + library + "\" of class " + clsidText + " names no file");
  std::error_code ec;
  // The overload with an error code returns false instead of throwing when the path cannot be
  // examined. Checking before dlopen lets the reason tell a missing file from one that does not
  // load.
  if (!std::filesystem::exists(native, ec))
    Fail(subject, "the library " + library + " of class " + clsidText + " is missing");
  // Never closed: the factory and the objects it makes live in the library.
  void* handle = ::dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  // Because of RTLD_NOW, an unresolved function in the library shows up here as a load failure and
  // not in the middle of a later call.
  if (!handle) {
    const char* why = ::dlerror();
    Fail(subject, "the library " + library + " does not load: " + (why ? why : "unknown reason"));
  }
  ::dlerror();
  auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(::dlsym(handle, "DllGetClassObject"));
  if (!getClassObject) Fail(subject, "the library " + library + " exports no DllGetClassObject");

  ComPtr<IClassFactory> factory;
  HRESULT hr = E_FAIL;
  try {
    hr = getClassObject(clsid, IID_IClassFactory, factory.ReleaseAndGetAddressOf());
  } catch (const std::exception& error) {
    Fail(subject, "DllGetClassObject of " + library + " failed: " + error.what());
  }
  if (SUCCEEDED(hr) && !factory) hr = E_POINTER;
  if (FAILED(hr)) Fail(subject, "DllGetClassObject of " + library + " refused class " + clsidText + ": " + Status(hr));
  return factory;
}

// A backslash would turn the name into a path through nested keys, and an empty name would leave
// the path "\CLSID" without its first part.
void CheckProgId(std::string_view progId, const std::string& subject) {
  if (progId.empty() || progId.find('\\') != std::string_view::npos) Fail(subject, "that is no ProgID");
}

CLSID ClsidOf(std::string_view progId, const std::string& subject) {
  const std::string clsidKey = std::string(progId) + "\\CLSID";
  std::string clsidText;
  const win::LONG status = detail::ReadClassesValue(clsidKey, "", clsidText);
  if (status == win::ERROR_FILE_NOT_FOUND)
    Fail(subject, "the ProgID is not registered (no HKEY_CLASSES_ROOT\\" + clsidKey + ")");
  if (status != win::ERROR_SUCCESS)
    Fail(subject, "HKEY_CLASSES_ROOT\\" + clsidKey + " cannot be read: " + detail::DescribeRegistryStatus(status));
  const std::optional<GUID> clsid = ParseGuid(clsidText);
  if (!clsid) Fail(subject, "HKEY_CLASSES_ROOT\\" + clsidKey + " holds \"" + clsidText + "\", which is no CLSID");
  return *clsid;
}

// FormatGuid gives the same upper-case text that ActiveName stores, so a factory registered under
// the CLSID is found and no library is loaded.
ComPtr<IUnknown> CreateByClsid(const CLSID& clsid, const std::string& subject) {
  if (ComPtr<IClassFactory> active = FindActiveClassObject(FormatGuid(clsid)))
    return CreateFromFactory(*active.Get(), subject, "the live class object");
  const ComPtr<IClassFactory> factory = LoadClassFactory(clsid, subject);
  return CreateFromFactory(*factory.Get(), subject, "class " + FormatGuid(clsid));
}

}  // namespace

ComPtr<IUnknown> CreateObject(std::string_view progId) {
  const std::string subject = "CreateObject(\"" + std::string(progId) + "\")";
  CheckProgId(progId, subject);
  // A class registered live under its ProgID needs no registry entry at all.
  if (ComPtr<IClassFactory> active = FindActiveClassObject(progId))
    return CreateFromFactory(*active.Get(), subject, "the live class object");
  return CreateByClsid(ClsidOf(progId, subject), subject);
}

// Only the CLSID is looked up: a factory registered live under a ProgID alone is not found this
// way.
ComPtr<IUnknown> CreateInstance(const CLSID& clsid) {
  return CreateByClsid(clsid, "CreateInstance(" + FormatGuid(clsid) + ")");
}

ComPtr<IClassFactory> ClassObjectOf(std::string_view progId) {
  const std::string subject = "CoGetClassObject(\"" + std::string(progId) + "\")";
  CheckProgId(progId, subject);
  ComPtr<IClassFactory> factory = FindActiveClassObject(progId);
  if (!factory) {
    const CLSID clsid = ClsidOf(progId, subject);
    factory = FindActiveClassObject(FormatGuid(clsid));
    if (!factory) factory = LoadClassFactory(clsid, subject);
  }
  // The other paths clear the text in CreateFromFactory, but no object is created here.
  t_lastFailure.clear();
  return factory;
}

std::string LastCreateObjectFailure() { return t_lastFailure; }

std::uint32_t RegisterActiveClassObject(std::string_view progIdOrClsid, IClassFactory* factory) {
  if (progIdOrClsid.empty() || !factory) throw win::VbError(win::vbErrInvalidProcedureCall);
  const std::lock_guard lock(g_activeMutex);
  // The cookie is incremented before use, so the first one is 1. It is returned with the lock
  // still held, so another thread's registration cannot change it in between.
  g_active.push_back({++g_lastCookie, ActiveName(progIdOrClsid), ComPtr<IClassFactory>(factory)});
  return g_lastCookie;
}

bool RevokeActiveClassObject(std::uint32_t cookie) {
  ComPtr<IClassFactory> released;  // released outside the lock: its destructor may call back in
  const std::lock_guard lock(g_activeMutex);
  const auto found = std::find_if(g_active.begin(), g_active.end(),
                                  [&](const ActiveClassObject& entry) { return entry.cookie == cookie; });
  if (found == g_active.end()) return false;
  // Moving the pointer out leaves the entry empty, so the erase releases nothing under the lock.
  // `released` is declared before the lock and therefore destroyed after it.
  released = std::move(found->factory);
  g_active.erase(found);
  return true;
}

}  // namespace com
