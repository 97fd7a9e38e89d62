#pragma once
// FrontPage's windows: a web window per open web, holding the page windows of its open pages.

#include <string>
#include <string_view>

#include "com/com_ptr.h"
#include "com/unknown.h"
#include "com/variant.h"
#include "frontpage/web_folder.h"
#include "html/document.h"

namespace fp {

struct PageWindow : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{4A1B0C01-63E4-4F0B-9D1E-2C7A5B3E0F20}");
  using Base = com::IUnknown;

  // The page in the page editor; changes to it are the window's until it is saved.
  virtual html::Document Document() = 0;
  // The frontmost document of the window; a page without frames has only its own.
  virtual html::Document ActiveDocument() = 0;
  // The page's file in the web; nothing for a new page that was never saved.
  virtual com::ComPtr<WebFile> File() = 0;
  // fpThemeName or fpThemeDefaultSettings of the page's theme.
  virtual com::Variant ThemeProperties(int key) = 0;
  // Gives the page the theme (from the web's "_themes" folder or FrontPage's themes folders)
  // with the settings, as its own, no longer following the web's theme.
  virtual void ApplyTheme(std::string_view themeName, int settings) = 0;
  // Closes the window; `save` writes the page to its file first (a new page has none: error 5).
  virtual void Close(bool save) = 0;
  // Declared right after Close; ends the theme change of ApplyTheme.
  virtual void FinishPageTheme(bool redraw) = 0;
  // Brings the window to the front: its page becomes the application's ActiveDocument.
  virtual void Activate() = 0;
};

struct PageWindows : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{4A1B0C01-63E4-4F0B-9D1E-2C7A5B3E0F21}");
  using Base = com::IUnknown;

  virtual long Count() = 0;
  // Error 9 for an index outside 0 .. Count - 1.
  virtual com::ComPtr<PageWindow> Item(long index) = 0;
  // Opens the page at `address` (absolute, or relative to the web) in a new window, which
  // becomes the active one; an empty address opens a new blank page. Error 53 for a page the
  // web does not hold.
  virtual com::ComPtr<PageWindow> Add(std::string_view address) = 0;
};

struct WebWindow : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{4A1B0C01-63E4-4F0B-9D1E-2C7A5B3E0F22}");
  using Base = com::IUnknown;

  virtual com::ComPtr<fp::PageWindows> PageWindows() = 0;
  // The frontmost page window, or nothing.
  virtual com::ComPtr<PageWindow> ActivePageWindow() = 0;
};

}  // namespace fp
