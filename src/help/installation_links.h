#pragma once
// The web site and mail addresses of the About box: settings of the installation, kept by the
// setup in HKEY_LOCAL_MACHINE\Software\Kestrum Software\Tinctoria as "WebSite" and "EMail".

#include <string>

// Where the setup stores the two addresses.
inline constexpr const char* kInstallationKey = "Software\\Kestrum Software\\Tinctoria";

// An http: or https: address, or "" when none is set. Anything else is refused, since the shell
// would open (or run) whatever the text names.
std::string ReadWebSiteLink();
// A mailto: address, or "".
std::string ReadMailLink();
