/*
 * Writes and removes one add-in's key with its three values, turning registry statuses into
 * HRESULTs. Both functions stop at the first real failure but still close the key they opened.
 * Removal counts absent items as done, so it can be repeated or can finish a partial one.
 */
#include "addin/AddinRegistration.h"

#include "win/registry.h"

namespace AddinRegistration {
namespace {

std::string KeyOf(const AddinEntry& entry) { return std::string(kAddinsKey) + "\\" + std::string(entry.progId); }

com::HRESULT FromStatus(win::LONG status) {
  return status == win::ERROR_SUCCESS ? com::S_OK : com::HRESULT_FROM_WIN32(status);
}

// The view need not end in a null, so it is copied first. The size counts the terminator: "Theme
// Tinctoria" has 15 characters and is stored as 16 bytes.
win::LONG SetText(win::HKEY key, const char* name, std::string_view value) {
  const std::string text(value);
  return win::RegSetValueExA(key, name, 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>(text.c_str()),
                             static_cast<win::DWORD>(text.size() + 1));
}

}  // namespace

com::HRESULT RegisterAddin(const AddinEntry& entry) {
  win::HKEY key = 0;
  // Opens the key if it already exists, so registering again overwrites the values.
  if (const win::LONG status = win::RegCreateKeyA(win::HKEY_CURRENT_USER, KeyOf(entry).c_str(), &key);
      status != win::ERROR_SUCCESS)
    return FromStatus(status);
  const win::DWORD loadBehavior = entry.loadBehavior;
  win::LONG status = SetText(key, "FriendlyName", entry.friendlyName);
  // Each write runs only if the one before succeeded, which keeps the first error for the return
  // value.
  if (status == win::ERROR_SUCCESS) status = SetText(key, "Description", entry.description);
  if (status == win::ERROR_SUCCESS)
    status = win::RegSetValueExA(key, "LoadBehavior", 0, win::REG_DWORD,
                                 reinterpret_cast<const win::BYTE*>(&loadBehavior), sizeof loadBehavior);
  win::RegCloseKey(key);
  return FromStatus(status);
}

com::HRESULT UnregisterAddin(const AddinEntry& entry) {
  const std::string path = KeyOf(entry);
  win::HKEY key = 0;
  win::LONG status = win::RegOpenKeyA(win::HKEY_CURRENT_USER, path.c_str(), &key);
  if (status == win::ERROR_FILE_NOT_FOUND) return com::S_OK;
  if (status != win::ERROR_SUCCESS) return FromStatus(status);
  for (const char* name : {"FriendlyName", "Description", "LoadBehavior"}) {
    status = win::RegDeleteValueA(key, name);
    if (status == win::ERROR_FILE_NOT_FOUND) status = win::ERROR_SUCCESS;
    if (status != win::ERROR_SUCCESS) break;
  }
  // The handle is closed before the key itself is deleted, and on the failure path too.
  win::RegCloseKey(key);
  if (status != win::ERROR_SUCCESS) return FromStatus(status);
  // A key someone gave sub-keys of their own stays, as RegDeleteKeyA leaves it.
  status = win::RegDeleteKeyA(win::HKEY_CURRENT_USER, path.c_str());
  return status == win::ERROR_SUCCESS || status == win::ERROR_FILE_NOT_FOUND || status == win::ERROR_ACCESS_DENIED
             ? com::S_OK
             : FromStatus(status);
}

}  // namespace AddinRegistration
