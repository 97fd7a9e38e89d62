/*
 * Holds the steps both add-ins share, parameterised by application name, log prefix and item tag.
 * BeginConnection fills the global application pointer and log settings, which menu creation and
 * logging then use. Start-up helpers let errors through to the caller's handler, while the
 * clean-up helpers swallow them so that disconnection runs to its end.
 */
#include "addin/AddinConnection.h"

#include <cstdint>

#include "addin/modAddinCommon.h"
#include "com/variant.h"
#include "frontpage/application.h"
#include "shared/diagnostic_log.h"
#include "shared/notice.h"
#include "shared/settings.h"
#include "theme_store/modFPOLE.h"
#include "win/vb_error.h"

namespace AddinConnection {
namespace {

constexpr int kStopIcon = 16;

// CInt of a stored text: error 13 for no number, 6 beyond the 16-bit range.
std::int16_t ToInteger(const std::string& text) {
  const std::int32_t value = com::Variant(text).ToLong();
  // A stored "40000" converts to a Long but exceeds 32767, so it raises overflow instead of being
  // cut to 16 bits.
  if (value < INT16_MIN || value > INT16_MAX) throw win::VbError(win::vbErrOverflow);
  return static_cast<std::int16_t>(value);
}

}  // namespace

void BeginConnection(const com::ComPtr<com::IUnknown>& Application, const std::string& prefix,
                     const std::string& application, const std::string& connecting) {
  modFPOLE::g_FPApp = Application.As<fp::Application>();
  modSharedCode::g_LogPrefix = prefix;
  // Prefix and mode are set before the first log line. A "Logging" text that is no number raises
  // here, which ends the connection before any button is made.
  modSharedCode::g_LogMode = ToInteger(modSharedCode::ReadSetting(application, kSection, "Logging", "0"));
  modAddinCommon::LogAddinLine("==========================");
  modAddinCommon::LogAddinLine(connecting + modSharedCode::GetVersionString(true));
  modAddinCommon::LogAddinLine("OS info: " + modSharedCode::GetOSInfo());
  modAddinCommon::LogAddinLine(modFPOLE::GetFrontPageInfo());
}

int FormatMenuId() {
  // Two characters keep the dot, so "4.0" gives "4." while "10.0" gives "10", matches nothing and
  // yields 0.
  const std::string version = modFPOLE::g_FPApp->Version().substr(0, 2);
  if (version == "4.") return 62774;
  if (version == "5." || version == "6.") return 30006;
  return 0;
}

com::ComPtr<office::CommandBarButton> AsButton(const com::ComPtr<office::CommandBarControl>& control) {
  return control ? control.As<office::CommandBarButton>() : nullptr;
}

com::ComPtr<office::CommandBarButton> CreateFormatMenuItem(const std::string& tag, const std::string& caption) {
  return AsButton(modAddinCommon::CreateCommandBarItem(modFPOLE::g_FPApp->CommandBars()->ActiveMenuBar(), tag, caption,
                                                       "", nullptr, FormatMenuId(), true, {}, true, true, false,
                                                       office::msoControlButton));
}

void ShowMissingItemNotice(const std::string& application, const std::string& suppressKey, const std::string& message) {
  // Only an exact "0" suppresses the notice; an absent setting reads as empty and lets it show.
  if (modSharedCode::ReadSetting(application, kSection, suppressKey, "") == "0") return;
  if (!modSharedCode::ShowNotice(message, application, kStopIcon))
    modSharedCode::WriteSetting(application, kSection, suppressKey, "0");
}

void RemoveSplash(const std::string& application) {
  try {
    modSharedCode::RemoveSetting(application, kSection, "Splash");
  } catch (const std::exception&) {
  }
}

void DeleteButton(office::ButtonWithEvents& button) {
  try {
    if (button) button->Delete();
  } catch (const std::exception&) {
  }
  // Stands outside the try block, so the reference is released even when Delete raises.
  button.Reset();
}

}  // namespace AddinConnection
