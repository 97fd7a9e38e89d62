#pragma once
// Office's LanguageSettings object as FrontPage hands it out: the language identifiers of the
// installation and of the user interface.

namespace fp {

// Office's MsoAppLanguageID values that the add-in asks for.
enum MsoAppLanguageID : int {
  msoLanguageIDInstall = 1,
  msoLanguageIDUI = 2,
  msoLanguageIDExeMode = 4,
  msoLanguageIDUIPrevious = 5,
};

class LanguageSettings {
 public:
  virtual ~LanguageSettings() = default;

  // A Windows language identifier (1033 for U.S. English).
  virtual int LanguageID(MsoAppLanguageID id) = 0;
};

}  // namespace fp
