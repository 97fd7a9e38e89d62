#pragma once
// An open FrontPage web: a folder with its pages, its properties and its theme.

#include <string>
#include <string_view>

#include "com/com_ptr.h"
#include "com/unknown.h"
#include "com/variant.h"
#include "frontpage/web_folder.h"
#include "frontpage/web_window.h"

namespace fp {

// The web's meta-information ("vti_..." keys).
struct Properties : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{4A1B0C01-63E4-4F0B-9D1E-2C7A5B3E0F30}");
  using Base = com::IUnknown;

  // Error 5 for a key the web does not hold.
  virtual com::Variant Item(std::string_view key) = 0;
};

struct Theme : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{4A1B0C01-63E4-4F0B-9D1E-2C7A5B3E0F31}");
  using Base = com::IUnknown;

  // The theme's folder name.
  virtual std::string Name() = 0;
  // The title shown to the user; the name when the theme has none.
  virtual std::string Label() = 0;
};

// The themes a web can use: those installed in FrontPage's themes folders and those the web
// holds in its "_themes" folder.
struct Themes : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{4A1B0C01-63E4-4F0B-9D1E-2C7A5B3E0F32}");
  using Base = com::IUnknown;

  virtual long Count() = 0;
  // Error 9 for an index outside 0 .. Count - 1.
  virtual com::ComPtr<Theme> Item(long index) = 0;
};

struct Web : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{4A1B0C01-63E4-4F0B-9D1E-2C7A5B3E0F33}");
  using Base = com::IUnknown;

  virtual std::string WebName() = 0;
  virtual std::string WebAddress() = 0;
  virtual com::ComPtr<fp::Properties> Properties() = 0;
  virtual com::ComPtr<WebFolder> RootFolder() = 0;
  // The folder at an address (absolute, or relative to the web, "/"-separated), hidden or not;
  // nothing when the web has no such folder.
  virtual com::ComPtr<WebFolder> LocateFolder(std::string_view address) = 0;
  virtual com::ComPtr<fp::Themes> Themes() = 0;
  // fpThemeName or fpThemeDefaultSettings of the web's theme.
  virtual com::Variant ThemeProperties(int key) = 0;
  // Gives the web the theme with the settings: its files go into the web's "_themes" folder
  // and every page that follows the web's theme takes it. Error 5 for a theme FrontPage
  // cannot find.
  virtual void ApplyTheme(std::string_view themeName, int settings) = 0;
  // Reads the web again from its folder.
  virtual void Refresh(bool refreshChildren) = 0;
  virtual void RecalcHyperlinks() = 0;
  virtual com::ComPtr<WebWindow> ActiveWebWindow() = 0;
};

}  // namespace fp
