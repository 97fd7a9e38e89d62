// What one log line and one settings read cost: the log opens, appends and closes its file per
// line, and a settings read goes through the registry stand-in's file check each time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "scoped_prefix.h"
#include "shared/diagnostic_log.h"
#include "shared/path_utilities.h"
#include "shared/settings.h"
#include "win/registry.h"

namespace {

void PrepareAppData(const test_support::ScopedPrefix& prefix) {
  std::filesystem::create_directories(prefix.DriveC() / "AppData");
  win::HKEY key = 0;
  win::RegCreateKeyA(win::HKEY_CURRENT_USER, modSharedCode::kShellFoldersKey, &key);
  const char value[] = "C:\\AppData";
  win::RegSetValueExA(key, "AppData", 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>(value), sizeof value);
  win::RegCloseKey(key);
}

void BM_LogLineToFile(benchmark::State& state) {
  test_support::ScopedPrefix prefix;
  PrepareAppData(prefix);
  modSharedCode::g_LogMode = 1;
  modSharedCode::g_LogPrefix = "TT";
  modSharedCode::g_LogPath.clear();
  for (auto _ : state) modSharedCode::LogLine("  Colorizing element navbar/navbutton-hovered");
  modSharedCode::g_LogMode = 0;
}
BENCHMARK(BM_LogLineToFile);

void BM_ReadSetting(benchmark::State& state) {
  test_support::ScopedPrefix prefix;
  for (int i = 0; i < 20; ++i) modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Key" + std::to_string(i), "1");
  for (auto _ : state) benchmark::DoNotOptimize(modSharedCode::ReadSetting("Theme Tinctoria", "Window", "Key7", "0"));
}
BENCHMARK(BM_ReadSetting);

void BM_WriteSetting(benchmark::State& state) {
  test_support::ScopedPrefix prefix;
  int i = 0;
  for (auto _ : state) modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Left", std::to_string(i++));
}
BENCHMARK(BM_WriteSetting);

}  // namespace

BENCHMARK_MAIN();
