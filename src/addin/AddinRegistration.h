#pragma once
// FrontPage's list of COM add-ins, which FrontPage reads at start-up: a key per ProgID under
// HKEY_CURRENT_USER\Software\Microsoft\Office\FrontPage\Addins with FriendlyName, Description
// and LoadBehavior.

#include <string>
#include <string_view>

#include "com/hresult.h"

namespace AddinRegistration {

inline constexpr const char* kAddinsKey = "Software\\Microsoft\\Office\\FrontPage\\Addins";

struct AddinEntry {
  std::string_view progId;
  std::string_view friendlyName;
  std::string_view description;
  unsigned loadBehavior;  // 3: loaded at start-up
};

// A registry failure gives HRESULT_FROM_WIN32 of its code.
com::HRESULT RegisterAddin(const AddinEntry& entry);
// Removes the three values and then the key, unless it has sub-keys.
com::HRESULT UnregisterAddin(const AddinEntry& entry);

}  // namespace AddinRegistration
