/*
 * Writes, removes and reads back the registry entries that tie COM classes and type libraries to a
 * library file, and calls a library's own registration entry points. Registration finds the file
 * from an address inside it, turns it into a Windows path and writes the keys; ClassesServedBy
 * goes the other way, from a file to the classes whose InprocServer32 leads to it. The functions
 * that register or unregister open a win::RegistryBatch around their changes and end with Commit,
 * which an earlier failure skips by returning its HRESULT.
 */
#include "com/server.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "com/class_registry.h"
#include "com/hresult.h"
#include "com/library_path.h"
#include "win/paths.h"
#include "win/registry.h"

namespace com {
namespace {
namespace fs = std::filesystem;

std::string ClsidKey(const ClassInfo& entry) { return "CLSID\\" + FormatGuid(entry.clsid); }

// A ProgID becomes a key name of its own: a backslash would make it a path of keys.
bool IsValidProgId(std::string_view progId) { return !progId.empty() && progId.find('\\') == std::string_view::npos; }

// Stops at the first write that fails. It opens no batch of its own and counts on the one its
// caller holds.
HRESULT RegisterClass(const ClassInfo& entry, const std::string& libraryPath) {
  const std::string clsid = FormatGuid(entry.clsid);
  const std::string clsidKey = ClsidKey(entry);
  const std::string progId(entry.progId);
  // The name and data members only view their text, so the GUID text is kept in a local that
  // outlives the loop; a temporary from FormatGuid in the list would dangle.
  struct Write {
    std::string path;
    std::string_view name;
    std::string_view data;
  };
  std::vector<Write> writes = {
      {clsidKey, "", entry.description},
      {clsidKey + "\\InprocServer32", "", libraryPath},
      {clsidKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
  };
  // A class without a ProgID gets just the three CLSID values above; one with a ProgID gets six in
  // all, linking the two keys in both directions.
  if (!progId.empty()) {
    writes.push_back({clsidKey + "\\ProgID", "", entry.progId});
    writes.push_back({progId, "", entry.description});
    writes.push_back({progId + "\\CLSID", "", clsid});
  }
  for (const Write& write : writes) {
    const win::LONG status = detail::WriteClassesValue(write.path, write.name, write.data);
    if (status != win::ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
  }
  return S_OK;
}

// The main program is listed without a name; /proc knows its file.
fs::path LibraryFileOf(const void* address) {
  // dladdr gives 0 when the address lies in no loaded object, and the callers turn the empty path
  // into E_UNEXPECTED.
  Dl_info info{};
  if (::dladdr(address, &info) == 0) return {};
  std::error_code ec;
  const fs::path file =
      info.dli_fname && *info.dli_fname ? fs::path(info.dli_fname) : fs::read_symlink("/proc/self/exe", ec);
  if (ec || file.empty()) return {};
  fs::path canonical = fs::weakly_canonical(fs::absolute(file, ec), ec);
  return ec ? fs::path() : canonical;
}

// A key that was already absent counts as removed, so unregistering a second time still succeeds.
HRESULT Removed(win::LONG status) {
  return status == win::ERROR_SUCCESS || status == win::ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}

}  // namespace

HRESULT RegisterServerClasses(std::span<const ClassInfo> classes, const void* addressInLibrary) {
  const fs::path library = LibraryFileOf(addressInLibrary);
  if (library.empty()) return E_UNEXPECTED;
  const std::string libraryPath = win::WindowsPath(library);

  // The whole table is checked before the batch opens, so one bad name such as "A\B" refuses the
  // registration before a single write. An empty ProgID passes, since that class is registered by
  // its CLSID alone.
  for (const ClassInfo& entry : classes)
    if (!entry.progId.empty() && !IsValidProgId(entry.progId)) return SELFREG_E_CLASS;
  // One rewrite of the registry for the whole registration, however large the file; one cut short
  // leaves nothing behind.
  win::RegistryBatch batch;
  for (const ClassInfo& entry : classes)
    if (const HRESULT hr = RegisterClass(entry, libraryPath); FAILED(hr)) return hr;
  return HRESULT_FROM_WIN32(batch.Commit());
}

HRESULT UnregisterServerClasses(std::span<const ClassInfo> classes) {
  win::RegistryBatch batch;
  for (const ClassInfo& entry : classes) {
    // An empty ProgID fails this test as well, which keeps an empty path away from
    // DeleteClassesTree; the class then goes straight to its CLSID key.
    if (IsValidProgId(entry.progId)) {
      std::string registered;
      const std::string progId(entry.progId);
      const win::LONG status = detail::ReadClassesValue(progId + "\\CLSID", "", registered);
      // When the ProgID now names another class, neither branch applies: the read succeeded but
      // the GUIDs differ, so the loop moves on to this class's CLSID key.
      if (status == win::ERROR_SUCCESS && ParseGuid(registered) == entry.clsid) {
        if (const HRESULT hr = Removed(detail::DeleteClassesTree(progId)); FAILED(hr)) return hr;
      } else if (status != win::ERROR_SUCCESS && status != win::ERROR_FILE_NOT_FOUND) {
        return HRESULT_FROM_WIN32(status);
      }
    }
    if (const HRESULT hr = Removed(detail::DeleteClassesTree(ClsidKey(entry))); FAILED(hr)) return hr;
  }
  return HRESULT_FROM_WIN32(batch.Commit());
}

HRESULT RegisterTypeLib(const TypeLibInfo& typeLib, const void* addressInLibrary) {
  const fs::path library = LibraryFileOf(addressInLibrary);
  if (library.empty()) return E_UNEXPECTED;
  // For version "1.0" the library file ends up under TypeLib\{libid}\1.0\0\win32.
  const std::string key = "TypeLib\\" + FormatGuid(typeLib.libid) + "\\" + std::string(typeLib.version);
  win::RegistryBatch batch;
  const std::pair<std::string, std::string> writes[] = {
      {key, std::string(typeLib.description)},
      {key + "\\0\\win32", win::WindowsPath(library)},
      {key + "\\FLAGS", "0"},
      {key + "\\HELPDIR", win::WindowsPath(library.parent_path())},
  };
  for (const auto& [path, data] : writes)
    if (const win::LONG status = detail::WriteClassesValue(path, "", data); status != win::ERROR_SUCCESS)
      return HRESULT_FROM_WIN32(status);
  return HRESULT_FROM_WIN32(batch.Commit());
}

HRESULT UnregisterTypeLib(const TypeLibInfo& typeLib) {
  const std::string libraryKey = "TypeLib\\" + FormatGuid(typeLib.libid);
  win::RegistryBatch batch;
  if (const HRESULT hr = Removed(detail::DeleteClassesTree(libraryKey + "\\" + std::string(typeLib.version)));
      FAILED(hr))
    return hr;
  // The version has to be deleted before this question is asked, or its own key would still count
  // as a subkey and the library's key would stay.
  if (detail::ClassesSubKeys(libraryKey).empty())
    if (const HRESULT hr = Removed(detail::DeleteClassesTree(libraryKey)); FAILED(hr)) return hr;
  return HRESULT_FROM_WIN32(batch.Commit());
}

std::vector<RegisteredClass> ClassesServedBy(std::string_view libraryPath) {
  std::vector<RegisteredClass> served;
  const fs::path library = LibraryNativePath(libraryPath);
  if (library.empty()) return served;
  for (const std::string& clsid : detail::ClassesSubKeys("CLSID")) {
    std::string server;
    if (detail::ReadClassesValue("CLSID\\" + clsid + "\\InprocServer32", "", server) != win::ERROR_SUCCESS) continue;
    // The registered path is brought to native form first, as registration stores it in Windows
    // form. One that resolves to nothing becomes an empty path, which IsSameLibrary matches with
    // no file.
    if (!IsSameLibrary(LibraryNativePath(server), library)) continue;
    RegisteredClass entry{clsid, {}};
    // The status is ignored because a ProgID is optional; the class is listed either way.
    detail::ReadClassesValue("CLSID\\" + clsid + "\\ProgID", "", entry.progId);
    served.push_back(std::move(entry));
  }
  return served;
}

void CallServerRegistration(const fs::path& library, const std::string& name, bool unregister) {
  // RTLD_NOW makes an unresolved symbol fail here, with a message to show, and not in the middle
  // of the registration call. RTLD_LOCAL keeps the entry point names, which server libraries have
  // in common, out of the global symbol lookup.
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears its message once read, so it is called a single time and the result kept.
    const char* why = ::dlerror();
    throw std::runtime_error(name + " does not load: " + (why ? why : "unknown reason"));
  }
  const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  auto entry = reinterpret_cast<DllRegisterServerFunction>(::dlsym(handle, entryName));
  if (!entry) throw std::runtime_error(name + " exports no " + entryName);
  const HRESULT hr = entry();
  if (FAILED(hr)) {
    std::string message =
        std::string(entryName) + " in " + name + " failed: " + FormatHResult(hr) + " (" + DescribeHResult(hr) + ")";
    if (const std::string why = win::RegistryLoadError(); !why.empty()) message += "; " + why;
    throw std::runtime_error(message);
  }
}

}  // namespace com
