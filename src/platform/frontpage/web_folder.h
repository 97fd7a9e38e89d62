#pragma once
// The folders and files of a web, as FrontPage's object model offers them. Addresses are the
// web's URLs ("file:///C:/My Webs/Sample/images/a.gif"); local files are Windows paths.
// Failures raise win::VbError, as FrontPage's errors reach a VB caller.

#include <string>
#include <string_view>

#include "com/com_ptr.h"
#include "com/unknown.h"
#include "com/variant.h"

namespace fp {

struct WebFile : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{4A1B0C01-63E4-4F0B-9D1E-2C7A5B3E0F10}");
  using Base = com::IUnknown;

  virtual std::string Name() = 0;
  // The text after the name's last ".", without it; empty when there is none.
  virtual std::string Extension() = 0;
  virtual std::string Url() = 0;
  // For a page: fpThemeName or fpThemeDefaultSettings (theme_properties.h) of the theme it uses.
  virtual com::Variant ThemeProperties(int key) = 0;
};

struct WebFiles : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{4A1B0C01-63E4-4F0B-9D1E-2C7A5B3E0F11}");
  using Base = com::IUnknown;

  virtual long Count() = 0;
  // Error 9 for an index outside 0 .. Count - 1.
  virtual com::ComPtr<WebFile> Item(long index) = 0;
  // Copies a local file into the folder under its own name. A file of that name is replaced
  // when `forceOverwrite` is set; otherwise it is error 58.
  virtual com::ComPtr<WebFile> Add(std::string_view localFile, bool forceOverwrite) = 0;
};

struct WebFolders;

struct WebFolder : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{4A1B0C01-63E4-4F0B-9D1E-2C7A5B3E0F12}");
  using Base = com::IUnknown;

  // The folder's own name; the web's name for its root folder.
  virtual std::string Name() = 0;
  virtual std::string Url() = 0;
  virtual bool IsRoot() = 0;
  virtual com::ComPtr<WebFolders> Folders() = 0;
  virtual com::ComPtr<WebFiles> Files() = 0;
  // Removes the folder with everything in it; the root folder cannot be removed (error 5).
  virtual void Delete() = 0;
};

// The sub-folders of a folder. Hidden folders (a name beginning with "_") are listed only when
// the web shows hidden pages; FrontPage's own "_vti_" folders never are.
struct WebFolders : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{4A1B0C01-63E4-4F0B-9D1E-2C7A5B3E0F13}");
  using Base = com::IUnknown;

  virtual long Count() = 0;
  // Error 9 for an index outside 0 .. Count - 1, or a name that is not listed.
  virtual com::ComPtr<WebFolder> Item(long index) = 0;
  virtual com::ComPtr<WebFolder> Item(std::string_view name) = 0;
  // Creates the sub-folder; error 58 when it exists, error 64 for a name that is not one.
  virtual com::ComPtr<WebFolder> Add(std::string_view name) = 0;
};

}  // namespace fp
