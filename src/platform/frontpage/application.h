#pragma once
// FrontPage's Application object, the root of the object model the add-in calls.

#include <optional>
#include <string>
#include <string_view>

#include "com/com_ptr.h"
#include "com/unknown.h"
#include "frontpage/language_settings.h"
#include "frontpage/web.h"
#include "frontpage/web_window.h"
#include "html/document.h"
#include "office/command_bars.h"

namespace fp {

struct Application : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{4A1B0C01-63E4-4F0B-9D1E-2C7A5B3E0F40}");
  using Base = com::IUnknown;

  // FrontPage's version text, such as "6.0.2.5516"; its major part names the generation.
  virtual std::string Version() = 0;
  // Office's command bars: FrontPage's menu bar and its toolbars.
  virtual com::ComPtr<office::CommandBars> CommandBars() = 0;
  virtual com::ComPtr<fp::LanguageSettings> LanguageSettings() = 0;
  // The frontmost open web, or nothing.
  virtual com::ComPtr<Web> ActiveWeb() = 0;
  // The frontmost web window, or nothing.
  virtual com::ComPtr<WebWindow> ActiveWebWindow() = 0;
  // The document of the frontmost page window; nothing when no page is open.
  virtual std::optional<html::Document> ActiveDocument() = 0;
  // `address` made absolute against the page at `pageAddress`.
  virtual std::string ResolveImageAddress(const com::Variant& pageAddress, std::string_view address) = 0;
};

}  // namespace fp
