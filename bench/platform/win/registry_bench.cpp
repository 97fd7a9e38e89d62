// What a registry read costs when nothing changed (one stat, no parse), what it costs when
// another process changed the file (a full parse), and what a write costs (a full rewrite),
// for a registry of `keys` keys with a few values each; the first read of a file whose one key
// holds `values` values, or whose keys come in reverse order (loading grows with the file, not
// with its square); and one read of a theme's .inf file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "scoped_prefix.h"
#include "win/profile.h"
#include "win/registry.h"

namespace {
using namespace win;

// Writes the registry file as another process would have left it, then opens one key.
HKEY FillRegistry(const test_support::ScopedPrefix& prefix, int keys) {
  std::string text = "REGEDIT4\r\n\r\n";
  for (int i = 0; i < keys; ++i) {
    text += "[HKEY_LOCAL_MACHINE\\Software\\Classes\\CLSID\\{" + std::to_string(100000 + i) + "}]\r\n";
    text += "@=\"C:\\\\Program Files\\\\Common Files\\\\library" + std::to_string(i) + ".dll\"\r\n";
    text += "\"Number\"=dword:0000000a\r\n\r\n";
  }
  test_support::WriteNativeFile(prefix.Folder() / "system.reg", text);
  HKEY key = 0;
  RegOpenKeyA(HKEY_CLASSES_ROOT, ("CLSID\\{" + std::to_string(100000 + keys / 2) + "}").c_str(), &key);
  return key;
}

// Times `read` after making system.reg look rewritten by another process, so that every read
// parses the whole file again.
template <typename Read>
void ReadAfterEveryRewrite(benchmark::State& state, const test_support::ScopedPrefix& prefix, Read read) {
  const std::string file = (prefix.Folder() / "system.reg").string();
  long long tick = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const timespec times[2] = {{0, UTIME_OMIT}, {1000000 + ++tick, 0}};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(read());
  }
}

void BM_QueryValueUnchanged(benchmark::State& state) {
  test_support::ScopedPrefix prefix;
  const HKEY key = FillRegistry(prefix, static_cast<int>(state.range(0)));
  char data[256];
  for (auto _ : state) {
    DWORD size = sizeof data;
    benchmark::DoNotOptimize(RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size));
  }
}
BENCHMARK(BM_QueryValueUnchanged)->Arg(100)->Arg(2000);

void BM_QueryValueAfterAnotherWriter(benchmark::State& state) {
  test_support::ScopedPrefix prefix;
  const HKEY key = FillRegistry(prefix, static_cast<int>(state.range(0)));
  char data[256];
  ReadAfterEveryRewrite(state, prefix, [&] {
    DWORD size = sizeof data;
    return RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
  });
}
BENCHMARK(BM_QueryValueAfterAnotherWriter)->Arg(100)->Arg(2000);

void BM_SetValue(benchmark::State& state) {
  test_support::ScopedPrefix prefix;
  const HKEY key = FillRegistry(prefix, static_cast<int>(state.range(0)));
  DWORD number = 0;
  for (auto _ : state) {
    ++number;
    benchmark::DoNotOptimize(RegSetValueExA(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4));
  }
}
BENCHMARK(BM_SetValue)->Arg(100)->Arg(2000);

// The first read of a registry file holding `text`, as after another process wrote it.
void TimeLoading(benchmark::State& state, const std::string& text) {
  test_support::ScopedPrefix prefix;
  test_support::WriteNativeFile(prefix.Folder() / "system.reg", text);
  ReadAfterEveryRewrite(state, prefix, [] {
    DWORD size = 0;
    return RegQueryValueExA(HKEY_LOCAL_MACHINE, "x", nullptr, nullptr, nullptr, &size);
  });
}

void BM_LoadKeyWithManyValues(benchmark::State& state) {
  std::string text = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Crowded]\r\n";
  for (int i = 0; i < state.range(0); ++i) text += "\"Value " + std::to_string(i) + "\"=dword:0000000a\r\n";
  TimeLoading(state, text);
}
BENCHMARK(BM_LoadKeyWithManyValues)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A hand-written file may list sibling keys in any order: here the reverse of Windows' own.
void BM_LoadKeysInReverseOrder(benchmark::State& state) {
  std::string text = "REGEDIT4\r\n\r\n";
  for (auto i = state.range(0); i > 0; --i)
    text += "[HKEY_LOCAL_MACHINE\\Software\\Key " + std::to_string(1000000 + i) + "]\r\n";
  TimeLoading(state, text);
}
BENCHMARK(BM_LoadKeysInReverseOrder)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadThemeTitle(benchmark::State& state) {
  test_support::ScopedPrefix prefix;
  test_support::WriteNativeFile(prefix.DriveC() / "Themes" / "blue.inf",
                                "[info]\r\ntitle=Blue Sky\r\nreadonly=0\r\ncodepage=1252\r\nversion=02.00\r\n"
                                "[Titles]\r\n1033=Blue Sky\r\n");
  char title[1024];
  for (auto _ : state)
    benchmark::DoNotOptimize(
        GetPrivateProfileStringA("info", "title", "", title, sizeof title, "C:\\Themes\\blue.inf"));
}
BENCHMARK(BM_ReadThemeTitle);

}  // namespace

BENCHMARK_MAIN();
