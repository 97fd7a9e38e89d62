#pragma once
// Creating objects by ProgID or CLSID, as CreateObject and CoCreateInstance do: first the live class
// objects this process registered, then the in-process server named by HKEY_CLASSES_ROOT
// (ProgID\CLSID -> CLSID\{...}\InprocServer32), loaded with dlopen and asked through its
// DllGetClassObject. Every failure raises error 429 "ActiveX component can't create object";
// LastCreateObjectFailure says which step failed, for the log.
//
// Loaded libraries stay loaded until the process ends: objects and class factories handed out
// point into them, and nothing ever unloads them under a live object.

#include <cstdint>
#include <string>
#include <string_view>

#include "com/com_ptr.h"
#include "com/unknown.h"

namespace com {

ComPtr<IUnknown> CreateObject(std::string_view progId);
ComPtr<IUnknown> CreateInstance(const CLSID& clsid);

// The object through interface T: error 429 as above, error 13 when it does not offer T.
template <class T>
ComPtr<T> CreateObjectAs(std::string_view progId) {
  return CreateObject(progId).template As<T>();
}
template <class T>
ComPtr<T> CreateInstanceAs(const CLSID& clsid) {
  return CreateInstance(clsid).template As<T>();
}

// The class object of a ProgID, as CoGetClassObject gives it: one this process offers, else its
// in-process server's, which loads the server library (and runs what the library does as it
// loads) but creates no object. Error 429 as above, LastCreateObjectFailure saying why.
ComPtr<IClassFactory> ClassObjectOf(std::string_view progId);

// Why the last creation of this thread failed ("CreateObject(\"X.Y\"): ..."), empty after a success.
std::string LastCreateObjectFailure();

// Offers `factory` for a ProgID or a "{CLSID}" text to every creation in this process, before the
// registry is consulted, as CoRegisterClassObject with REGCLS_MULTIPLEUSE. Holds a reference
// until revoked. Returns the cookie for RevokeActiveClassObject; a later registration of the
// same name takes precedence until it is revoked.
std::uint32_t RegisterActiveClassObject(std::string_view progIdOrClsid, IClassFactory* factory);
// False for an unknown cookie.
bool RevokeActiveClassObject(std::uint32_t cookie);

}  // namespace com
