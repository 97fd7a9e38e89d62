#pragma once
// FrontPage's Application object, the root of the object model the add-in calls.

#include <string>

#include "frontpage/language_settings.h"

namespace fp {

class Application {
 public:
  virtual ~Application() = default;

  // FrontPage's version text, such as "6.0.2.5516"; its major part names the generation.
  virtual std::string Version() = 0;
  virtual fp::LanguageSettings& LanguageSettings() = 0;
};

}  // namespace fp
