// Opening a theme whose stylesheets are large: the copy, the three scratch pages and the walk
// of every element over the rules, with the log off as a user has it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "forms/headless_toolkit.h"
#include "frontpage/running_frontpage.h"
#include "scoped_prefix.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "theme_store/modFPOLE.h"
#include "win/paths.h"

namespace {

namespace fs = std::filesystem;

// `bytes` of rules, then the rule with the element images: text rules, as a long theme.css
// would have them, or rules of the elements' own selector declaring none of them, which every
// element's walk asks.
std::string LargeSheet(std::size_t bytes, bool matching, const char* properties[], int count) {
  std::string css;
  for (int i = 0; css.size() < bytes; ++i) {
    if (matching)
      css += ".mstheme{color:red}\r\n";
    else
      css += ".mstheme-label" + std::to_string(i) +
             "\r\n{\r\n\tfont-family: Arial;\r\n\tcolor: rgb(51, 102, 153);\r\n}\r\n";
  }
  css += ".mstheme\r\n{\r\n";
  for (int i = 0; i < count; ++i) css += std::string("\t") + properties[i] + ": url(" + properties[i] + ".gif);\r\n";
  return css + "}\r\n";
}

void BM_OpenThemeWithLargeStylesheets(benchmark::State& state, bool matching) {
  test_support::ScopedPrefix prefix;
  forms::HeadlessToolkit toolkit;
  const fs::path theme = win::NativePath("C:\\cache\\large");
  fs::create_directories(theme);
  fs::create_directories(win::NativePath("C:\\temp"));
  fs::create_directories(win::NativePath("C:\\web"));
  const char* active[] = {"nav-banner-image", "navbutton-vert-normal", "list-image-1"};
  const char* global[] = {"top-bar-button"};
  const auto bytes = static_cast<std::size_t>(state.range(0));
  test_support::WriteNativeFile(theme / "graph1.css", LargeSheet(bytes, matching, active, 3));
  test_support::WriteNativeFile(theme / "graph0.css", LargeSheet(bytes, matching, active, 3));
  test_support::WriteNativeFile(theme / "theme.css",
                                LargeSheet(bytes, matching, global, 1) + "body { background-image: url(b.gif) }");
  for (const char* name :
       {"nav-banner-image.gif", "navbutton-vert-normal.gif", "list-image-1.gif", "top-bar-button.gif"})
    test_support::WriteNativeFile(theme / name, "GIF89a");

  fp::Installation installation;
  installation.themeCacheFolder = "C:\\cache\\";
  fp::RunningFrontPage frontPage(fp::Generation::FrontPage2003, installation);
  frontPage.OpenWeb("C:\\web");
  modFPOLE::g_FPApp = frontPage.App();
  frmThemeTinctoria form;
  FillElementKeys(form.ElementKeys);
  form.ThemeCacheFolder = "C:\\cache\\";
  form.TempFolder = "C:\\temp\\";
  form.cmbThemeName.AddItem("large");
  form.cmbThemeName.SetListIndex(0);
  for (auto _ : state) {
    if (form.OpenTheme() != OpenThemeOutcome::Opened || form.RowCount() != 7) state.SkipWithError("not opened");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(3 * bytes));
  modFPOLE::g_FPApp = nullptr;
}
BENCHMARK_CAPTURE(BM_OpenThemeWithLargeStylesheets, text_rules, false)
    ->Arg(16 << 10)
    ->Arg(256 << 10)
    ->Arg(1000 << 10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenThemeWithLargeStylesheets, element_rules, true)
    ->Arg(16 << 10)
    ->Arg(256 << 10)
    ->Arg(1000 << 10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
