#pragma once
// What both add-in objects do alike when FrontPage connects and disconnects them.

#include <string>

#include "com/com_ptr.h"
#include "com/unknown.h"
#include "office/button_events.h"
#include "office/command_bars.h"

namespace AddinConnection {

inline constexpr const char* kSection = "Window";

// Sets g_FPApp, the log prefix and mode (from `application`'s "Logging" setting) and writes the
// start banner: `connecting` ("Connecting TT: ") with the version, the OS and FrontPage's line.
void BeginConnection(const com::ComPtr<com::IUnknown>& Application, const std::string& prefix,
                     const std::string& application, const std::string& connecting);

// The id of FrontPage's Format menu for its version: 62774 for 2000, 30006 for 2002 and 2003,
// 0 for any other.
int FormatMenuId();

// A Format menu item (row A or C of the add-ins' items): appended at the end of the menu.
com::ComPtr<office::CommandBarButton> CreateFormatMenuItem(const std::string& tag, const std::string& caption);

// The result of CreateCommandBarItem taken as a button; nothing stays nothing.
com::ComPtr<office::CommandBarButton> AsButton(const com::ComPtr<office::CommandBarControl>& control);

// Shows the notice of a missing item unless `suppressKey` holds "0", and stores "0" there when
// the user ticks "Don't show this message again".
void ShowMissingItemNotice(const std::string& application, const std::string& suppressKey, const std::string& message);

// Removes the "Splash" setting of `application` and deletes and releases `button`; each step
// is attempted whatever the one before did.
void RemoveSplash(const std::string& application);
void DeleteButton(office::ButtonWithEvents& button);

}  // namespace AddinConnection
