#pragma once
// Office's LanguageSettings object as FrontPage hands it out: the language identifiers of the
// installation and of the user interface.

#include "com/unknown.h"

namespace fp {

// Office's MsoAppLanguageID values that the add-in asks for.
enum MsoAppLanguageID : int {
  msoLanguageIDInstall = 1,
  msoLanguageIDUI = 2,
  msoLanguageIDExeMode = 4,
  msoLanguageIDUIPrevious = 5,
};

struct LanguageSettings : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{4A1B0C01-63E4-4F0B-9D1E-2C7A5B3E0F01}");
  using Base = com::IUnknown;

  // A Windows language identifier (1033 for U.S. English).
  virtual int LanguageID(MsoAppLanguageID id) = 0;
};

}  // namespace fp
