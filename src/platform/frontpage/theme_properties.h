#pragma once
// The keys of ThemeProperties (FrontPage's FpThemeProperties) and the flags that make up a
// theme's settings.

namespace fp {

enum FpThemeProperties : int {
  fpThemeBackgroundImage = 0x1,
  fpThemeActiveGraphics = 0x10,
  fpThemeVividColors = 0x100,
  fpThemeCSS = 0x1000,
  // All four flags: asked for, ThemeProperties gives the settings in force, which ApplyTheme
  // takes back unchanged.
  fpThemeDefaultSettings = 0x1111,
  // The name of the applied theme; empty when none is applied.
  fpThemeName = 0x2000000,
};

}  // namespace fp
