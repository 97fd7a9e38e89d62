#pragma once
// What an in-process server library is made of. It lists its classes once and defines its four
// exported entry points over that table:
//
//   const com::ClassInfo kClasses[] = {
//       {CLSID_Colorizer, "Tinctoria.Colorizer", "Tinctoria Colorizer", &com::CreateInstanceOf<Colorizer>}};
//   TINCTORIA_COM_SERVER_ENTRY_POINTS(kClasses)

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "com/object.h"

namespace com {

struct ClassInfo {
  CLSID clsid;
  std::string_view progId;
  // The default value of the ProgID and CLSID keys.
  std::string_view description;
  HRESULT (*create)(const IID& iid, void** object);
};

// DllGetClassObject's work: a class factory for `clsid` from the table, CLASS_E_CLASSNOTAVAILABLE
// for a class the library does not serve.
inline HRESULT GetClassObject(std::span<const ClassInfo> classes, const CLSID& clsid, const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  for (const ClassInfo& entry : classes) {
    if (entry.clsid != clsid) continue;
    try {
      return MakeObject<ClassFactory>(entry.create)->QueryInterface(iid, object);
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

// Writes, for each class, HKEY_CLASSES_ROOT\<ProgID>\CLSID, CLSID\{...}\ProgID and
// CLSID\{...}\InprocServer32 (the library holding `addressInLibrary`, as a Windows path, with
// ThreadingModel "Apartment"). A registry failure gives HRESULT_FROM_WIN32 of its code.
HRESULT RegisterServerClasses(std::span<const ClassInfo> classes, const void* addressInLibrary);
// Removes those keys. A ProgID now naming another class is left alone; missing keys are no failure.
HRESULT UnregisterServerClasses(std::span<const ClassInfo> classes);

// The calling library registers itself: the address of its own object count names it.
inline HRESULT RegisterServer(std::span<const ClassInfo> classes) {
  return RegisterServerClasses(classes, &detail::g_moduleLocks);
}
inline HRESULT UnregisterServer(std::span<const ClassInfo> classes) { return UnregisterServerClasses(classes); }

// A type library described by the server library itself: HKEY_CLASSES_ROOT\TypeLib\{libid}\<version>
// with its description, the library as its "0\win32" file (locale 0), FLAGS "0" and the
// library's folder as HELPDIR.
struct TypeLibInfo {
  GUID libid;
  std::string_view version;  // "1.0"
  std::string_view description;
};
HRESULT RegisterTypeLib(const TypeLibInfo& typeLib, const void* addressInLibrary);
// Removes that version's key, and the library's key when no other version is left.
HRESULT UnregisterTypeLib(const TypeLibInfo& typeLib);

struct RegisteredClass {
  std::string clsid;   // "{...}" as registered
  std::string progId;  // empty when the class names none
};

// The classes whose InprocServer32 names the library at `libraryPath` (Windows or native path,
// compared as the same file), in registry order. What regsvr reports.
std::vector<RegisteredClass> ClassesServedBy(std::string_view libraryPath);

// Loads the server library at the native path `library` and calls its DllRegisterServer (or
// DllUnregisterServer), as regsvr32 does. Raises std::runtime_error saying which step failed,
// with `name` (how the caller's user knows the library) in the message.
void CallServerRegistration(const std::filesystem::path& library, const std::string& name, bool unregister);

}  // namespace com

// The entry points every in-process server library exports, looked up by name after dlopen.
extern "C" {
[[gnu::visibility("default")]] com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid,
                                                              void** object);
[[gnu::visibility("default")]] com::HRESULT DllCanUnloadNow();
[[gnu::visibility("default")]] com::HRESULT DllRegisterServer();
[[gnu::visibility("default")]] com::HRESULT DllUnregisterServer();
}

// Defines DllGetClassObject, DllCanUnloadNow, DllRegisterServer and DllUnregisterServer of the
// library over its class table, at namespace scope in one of its files.
#define TINCTORIA_COM_SERVER_ENTRY_POINTS(classes)                                                         \
  extern "C" com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid, void** object) { \
    return com::GetClassObject(classes, clsid, iid, object);                                               \
  }                                                                                                        \
  extern "C" com::HRESULT DllCanUnloadNow() { return com::CanUnloadModule(); }                             \
  extern "C" com::HRESULT DllRegisterServer() { return com::RegisterServer(classes); }                     \
  extern "C" com::HRESULT DllUnregisterServer() { return com::UnregisterServer(classes); }

namespace com {
using DllGetClassObjectFunction = decltype(&::DllGetClassObject);
using DllCanUnloadNowFunction = decltype(&::DllCanUnloadNow);
using DllRegisterServerFunction = decltype(&::DllRegisterServer);
using DllUnregisterServerFunction = decltype(&::DllUnregisterServer);
}  // namespace com
