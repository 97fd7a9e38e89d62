// The in-process server FrontPage loads: the classes AddInTT and AddInIT, the type library
// entry and FrontPage's add-in entries, the four exported entry points, and the script lines of
// the windows the add-ins open. Everything else in
// this library is hidden.

#include "addin/AddInIT.h"
#include "addin/AddInTT.h"
#include "addin/AddinRegistration.h"
#include "com/server.h"
#include "win/registry.h"
#include "window_scripts/ImageTinctoriaScript.h"
#include "window_scripts/ThemeTinctoriaScript.h"

namespace {

const com::ClassInfo kClasses[] = {
    {CLSID_AddInTT, "Tinctoria.AddInTT", "Tinctoria.AddInTT", &com::CreateInstanceOf<AddInTT>},
    {CLSID_AddInIT, "Tinctoria.AddInIT", "Tinctoria.AddInIT", &com::CreateInstanceOf<AddInIT>},
};

const com::TypeLibInfo kTypeLib = {com::GuidLiteral("{40920DB0-B07A-46CF-8B0D-16D6A9A71479}"), "1.0",
                                   "Tinctoria addin for FrontPage"};

const AddinRegistration::AddinEntry kAddins[] = {
    {"Tinctoria.AddInTT", "Theme Tinctoria", "Theme Tinctoria Add-In For FrontPage", 3},
    {"Tinctoria.AddInIT", "Image Tinctoria", "Image Tinctoria Add-In For FrontPage", 3},
};

// The address of something in this library, which names it for the registry.
const int kHere = 0;

// Loaded into a host, the library makes the windows its add-ins open playable by the host's
// session player, with the same lines as the tools' own players.
struct WindowLinesAtLoad {
  WindowLinesAtLoad() {
    ThemeTinctoriaScript::Register();
    ImageTinctoriaScript::Register();
  }
} const kWindowLines;

}  // namespace

extern "C" com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid, void** object) {
  return com::GetClassObject(kClasses, clsid, iid, object);
}

extern "C" com::HRESULT DllCanUnloadNow() { return com::CanUnloadModule(); }

extern "C" com::HRESULT DllRegisterServer() {
  // One rewrite of each registry file; a registration cut short leaves nothing.
  win::RegistryBatch batch;
  if (const com::HRESULT hr = com::RegisterTypeLib(kTypeLib, &kHere); com::FAILED(hr)) return hr;
  if (const com::HRESULT hr = com::RegisterServer(kClasses); com::FAILED(hr)) return hr;
  for (const auto& addin : kAddins)
    if (const com::HRESULT hr = AddinRegistration::RegisterAddin(addin); com::FAILED(hr)) return hr;
  return com::HRESULT_FROM_WIN32(batch.Commit());
}

extern "C" com::HRESULT DllUnregisterServer() {
  win::RegistryBatch batch;
  for (const auto& addin : kAddins)
    if (const com::HRESULT hr = AddinRegistration::UnregisterAddin(addin); com::FAILED(hr)) return hr;
  if (const com::HRESULT hr = com::UnregisterServer(kClasses); com::FAILED(hr)) return hr;
  if (const com::HRESULT hr = com::UnregisterTypeLib(kTypeLib); com::FAILED(hr)) return hr;
  return com::HRESULT_FROM_WIN32(batch.Commit());
}
