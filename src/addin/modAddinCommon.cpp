/*
 * Finds a command bar control by its tag or, when the bar has none, adds one and dresses it,
 * logging the progress. CreateCommandBarItem drives the rest: it picks a controls collection,
 * works out the position, adds the item, then sends the caption through MakeAcceleratorCaption and
 * the picture through SetButtonPicture. That last step reads the version from modFPOLE::g_FPApp,
 * which must be set by then, and chooses between the Picture property and a paste that borrows the
 * clipboard.
 */
#include "addin/modAddinCommon.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "com/dispatch.h"
#include "forms/msg_box.h"
#include "office/clipboard_pictures.h"
#include "office/picture_object.h"
#include "shared/diagnostic_log.h"
#include "theme_store/modFPOLE.h"
#include "win/clipboard.h"
#include "win/debug_output.h"
#include "win/vb_error.h"

namespace modAddinCommon {
namespace {

using modSharedCode::LogLine;

// The cast matters because std::tolower is undefined for negative values, which characters above
// 127 are where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The accelerator a caption uses, if any: the character after its first "&" that is not "&&".
std::optional<char> AcceleratorOf(const std::string& caption) {
  std::size_t start = 0;
  while (start < caption.size()) {
    const std::size_t amp = caption.find('&', start);
    if (amp == std::string::npos || amp + 1 >= caption.size()) return std::nullopt;
    if (caption[amp + 1] != '&') return caption[amp + 1];
    // Steps over both characters of "&&", so the second is not taken for a marker: "A && &B"
    // yields 'B'.
    start = amp + 2;
  }
  return std::nullopt;
}

// VB's Val of the version text: its leading number ("6.0.2.5516" reads 6).
double LeadingNumber(const std::string& text) {
  std::size_t end = 0;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  }
  // Only digits and one point reach strtod, so "6.0.2.5516" is cut to "6.0" and no exponent is
  // ever read; empty text gives 0.
  return end == 0 ? 0.0 : std::strtod(text.substr(0, end).c_str(), nullptr);
}

// The clipboard formats kept across the paste, in the order they are saved, and the order they
// are put back.
constexpr std::array kSavedFormats = {win::vbCFDIB,  win::vbCFBitmap, win::vbCFPalette, win::vbCFMetafile,
                                      win::vbCFText, win::vbCFRTF,    win::vbCFLink};
// Must hold the same formats as kSavedFormats: one missing here would be saved but never put back.
constexpr std::array kRestoredFormats = {win::vbCFPalette, win::vbCFDIB, win::vbCFBitmap, win::vbCFMetafile,
                                         win::vbCFText,    win::vbCFRTF, win::vbCFLink};

using SavedClipboard = std::vector<std::pair<std::uint32_t, std::string>>;

// Formats that yield no data are left out, so an empty result is valid and restores to an empty
// clipboard.
SavedClipboard SaveClipboard() {
  SavedClipboard saved;
  for (const std::uint32_t format : kSavedFormats)
    if (std::optional<std::string> data = win::GetClipboardData(format)) saved.emplace_back(format, std::move(*data));
  return saved;
}

// Clearing first removes the pasted picture even when nothing was saved. The outer loop runs over
// kRestoredFormats so that its order wins over the order of saving.
void RestoreClipboard(const SavedClipboard& saved) {
  win::ClearClipboard();
  for (const std::uint32_t format : kRestoredFormats)
    for (const auto& [savedFormat, data] : saved)
      if (savedFormat == format) win::SetClipboardData(format, data);
}

void PasteThroughClipboard(const com::ComPtr<office::CommandBarButton>& button, const forms::StdPicture& picture) {
  // Stays outside the try: if saving fails, the clipboard has not been cleared yet and there is
  // nothing to restore.
  const SavedClipboard saved = SaveClipboard();
  try {
    win::ClearClipboard();
    if (picture) office::SetClipboardPicture(*picture);
    button->PasteFace();
  } catch (...) {
    // The user's clipboard comes back even when the paste failed; the paste's error is the one
    // reported.
    try {
      RestoreClipboard(saved);
    } catch (const std::exception&) {
    }
    throw;
  }
  // Also outside the try, so an error here reaches the caller instead of starting a second
  // restore.
  RestoreClipboard(saved);
}

}  // namespace

std::string ErrorDescription(const std::exception& error) {
  if (const auto* vb = dynamic_cast<const win::VbError*>(&error)) return vb->Description();
  return error.what();
}

// CreateCommandBarItem also calls this from its catch block, where an exception from LogLine would
// escape to its caller.
void LogAddinLine(const std::string& message) {
  try {
    LogLine(message);
  } catch (const std::exception& error) {
    win::OutputDebugStringA(("Tinctoria: Unable to write log: " + ErrorDescription(error)).c_str());
  }
}

std::string MakeAcceleratorCaption(const com::ComPtr<office::CommandBarControls>& controls,
                                   const std::string& caption) {
  try {
    std::string used;
    const int count = controls->Count();
    for (int i = 1; i <= count; ++i)
      if (const std::optional<char> accelerator = AcceleratorOf(controls->Item(i)->Caption()))
        used += Lower(*accelerator);
    // With "&File" and "&Insert" as neighbours, "Fill In" skips 'F' and 'i' and becomes "Fi&ll
    // In".
    for (std::size_t i = 0; i < caption.size(); ++i) {
      if (caption[i] == ' ' || used.find(Lower(caption[i])) != std::string::npos) continue;
      return caption.substr(0, i) + "&" + caption.substr(i);
    }
  } catch (const std::exception&) {
  }
  return caption;
}

void SetButtonPicture(const com::ComPtr<office::CommandBarButton>& button, const forms::StdPicture& picture) {
  // A version starting "6.0" reads 6 and takes the property; one starting "4.0" reads 4 and takes
  // the clipboard.
  if (LeadingNumber(modFPOLE::g_FPApp->Version()) >= 5) {
    com::Variant value(com::ComPtr<com::IUnknown>(office::MakePictureObject(picture)));
    com::CallByName(button, "Picture", com::vbLet, std::span(&value, 1));
    return;
  }
  PasteThroughClipboard(button, picture);
}

com::ComPtr<office::CommandBarControl> CreateCommandBarItem(
    const com::ComPtr<office::CommandBar>& bar, const std::string& tag, const std::string& caption,
    const std::string& tooltip, const forms::StdPicture& picture, const com::Variant& refPopup, bool refPopupById,
    const com::Variant& refControl, bool refControlById, bool appendIfNotFound, bool beginGroup,
    std::int32_t controlType) {
  // How far it got, which decides how a failure is reported: 1 from the Add on, 2 from the face on.
  int step = 0;
  // Declared outside the try so that the catch block can still return an item whose face failed.
  com::ComPtr<office::CommandBarControl> control;
  try {
    LogAddinLine("Creating item " + tag + "...");
    if (!bar) return nullptr;

    // An existing item is returned as it is: caption, tooltip, group and picture are not applied
    // again, so repeated calls add no duplicate.
    if (com::ComPtr<office::CommandBarControl> found = bar->FindControl({}, {}, tag, {}, true)) {
      LogAddinLine("  Item found");
      return found;
    }

    com::ComPtr<office::CommandBarControls> controls;
    if (refPopup.IsEmpty()) {
      LogAddinLine("  Ref popup not specified. Adding to command bar...");
      controls = bar->Controls();
    } else {
      const com::ComPtr<office::CommandBarControl> found =
          refPopupById ? bar->FindControl({}, refPopup, {}, {}, true) : bar->FindControl({}, {}, refPopup, {}, true);
      const com::ComPtr<office::CommandBarPopup> popup =
          found ? found.As<office::CommandBarPopup>() : com::ComPtr<office::CommandBarPopup>();
      if (!popup) {
        LogAddinLine("  Ref popup " + std::string(refPopupById ? "id " : "tag ") + refPopup.ToString() + " not found");
        return nullptr;
      }
      const int type = popup->Type();
      if (type != office::msoControlPopup && type != office::msoControlButtonPopup &&
          type != office::msoControlSplitButtonPopup) {
        LogAddinLine("  Ref popup not of type popup");
        return nullptr;
      }
      controls = popup->Controls();
    }

    com::ComPtr<office::CommandBarControl> reference;
    if (refControl.IsEmpty()) {
      LogAddinLine("  Ref control not specified.");
    } else {
      const int count = controls->Count();
      // Looks only at direct members of the chosen collection, counted from 1, and stops at the
      // first match.
      for (int i = 1; i <= count && !reference; ++i) {
        com::ComPtr<office::CommandBarControl> candidate = controls->Item(i);
        const bool matches = refControlById ? com::Variant(candidate->Id()) == com::Variant(refControl.ToLong())
                                            : candidate->Tag() == refControl.ToString();
        if (matches) reference = std::move(candidate);
      }
    }

    // The index of the control to follow; Add gets one more. A reference at index 3 gives 4, and
    // appending to five controls gives 6.
    int position = 0;
    if (!reference) {
      LogAddinLine("  Ref item not found");
      if (!appendIfNotFound) {
        LogAddinLine("  not appending");
        return nullptr;
      }
      position = controls->Count();
    } else {
      position = reference->Index();
    }

    step = 1;
    control =
        controls->Add(controlType, {}, tag, static_cast<std::int32_t>(static_cast<std::int16_t>(position + 1)), true);
    if (!control) return nullptr;
    LogAddinLine("  item created");
    // The tag given to Add is only the Parameter; FindControl searches by Tag, so without this
    // line the next call would add a second item.
    control->Tag(tag);
    if (!caption.empty()) control->Caption(MakeAcceleratorCaption(controls, caption));
    control->BeginGroup(beginGroup);
    if (!tooltip.empty()) control->TooltipText(tooltip);
    // Anything but a plain button, or an item without a picture, is finished here and keeps its
    // default style.
    if (!picture || controlType != office::msoControlButton) return control;

    step = 2;
    LogAddinLine("  Changing item style for image...");
    const com::ComPtr<office::CommandBarButton> button = control.As<office::CommandBarButton>();
    button->Style(office::msoButtonIconAndCaption);
    LogAddinLine("  Setting item image...");
    SetButtonPicture(button, picture);
    LogAddinLine("  Item image set");
    return control;
  } catch (const std::exception& error) {
    // The item is already usable at step 2, so it is returned without its face; at earlier steps
    // the caller gets nullptr.
    if (step == 2) {
      LogAddinLine("Error while setting image for item " + tag + " Desc: " + ErrorDescription(error));
      return control;
    }
    LogAddinLine("Error while creating item " + tag + " Desc: " + ErrorDescription(error));
    return nullptr;
  }
}

void ShowAddInError(const std::exception& error) {
  // Errors other than VbError carry no number, so they are shown with vbErrAutomation.
  const int number = [&] {
    if (const auto* vb = dynamic_cast<const win::VbError*>(&error)) return vb->Number();
    return static_cast<int>(win::vbErrAutomation);
  }();
  forms::MsgBox("An error occurred in the COM add-in named 'Tinctoria'.\r\nError #:" + std::to_string(number) + "\r\n" +
                    ErrorDescription(error),
                forms::vbOKOnly, "Error!");
}

}  // namespace modAddinCommon
