#pragma once
// The command bar items of both add-ins: finding or making a button on one of FrontPage's
// command bars, its accelerator letter and its face, and the message of an error on a click.
// Every decision goes to the diagnostic log, so that a user's log shows why an item is missing.

#include <cstdint>
#include <exception>
#include <string>

#include "com/com_ptr.h"
#include "com/variant.h"
#include "forms/picture.h"
#include "office/command_bars.h"

namespace modAddinCommon {

// The button tagged `tag` on `bar` (searched recursively), or a new temporary one of
// `controlType` in the popup `refPopup` (an id when `refPopupById`, else a tag; on `bar` itself
// when Empty), directly after the control `refControl` (an Id or a Tag; when Empty or not found,
// at the end if `appendIfNotFound`), with `tag` as its Tag and Parameter, `caption` given an
// accelerator letter its neighbours do not use, `tooltip`, `beginGroup` and, for a button,
// `picture` as its face. Empty texts and a null picture set nothing. Nothing when no item was
// made; a failure is logged, never raised, and a failure while setting the face leaves the item
// without one.
com::ComPtr<office::CommandBarControl> CreateCommandBarItem(
    const com::ComPtr<office::CommandBar>& bar, const std::string& tag, const std::string& caption,
    const std::string& tooltip, const forms::StdPicture& picture, const com::Variant& refPopup, bool refPopupById,
    const com::Variant& refControl, bool refControlById, bool appendIfNotFound, bool beginGroup,
    std::int32_t controlType);

// `caption` with "&" before its first character that is no blank and not yet an accelerator of
// `controls` (compared without regard to case); unchanged when there is none or on any error.
std::string MakeAcceleratorCaption(const com::ComPtr<office::CommandBarControls>& controls, const std::string& caption);

// Gives `button` the face `picture`: through its Picture property from FrontPage 2002 on, through
// the clipboard and PasteFace on FrontPage 2000. What the user had on the clipboard is there
// again afterwards, whether the paste worked or not. Failures raise.
void SetButtonPicture(const com::ComPtr<office::CommandBarButton>& button, const forms::StdPicture& picture);

// LogLine for the add-in shell: a log that cannot be written drops the line (and says so on the
// debugger output) instead of failing the connection or the command being made.
void LogAddinLine(const std::string& message);

// The description of a raised error: a VbError's own, else what() says.
std::string ErrorDescription(const std::exception& error);

// The message box of an error on a click: "An error occurred in the COM add-in named
// 'Tinctoria'." with the error's number and description.
void ShowAddInError(const std::exception& error);

}  // namespace modAddinCommon
