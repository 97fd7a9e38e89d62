// Saving a theme's .elm: the packed file is built in memory and replaced atomically (with an
// fsync), so a save costs one read of every packed file and one durable write.

#include <benchmark/benchmark.h>

#include <string>

#include "scoped_prefix.h"
#include "theme_store/modThemeFiles.h"

namespace {

// A theme of the usual shape: three stylesheets and images of a few kilobytes each.
void BM_WriteThemeElm(benchmark::State& state) {
  test_support::ScopedPrefix prefix;
  const int files = static_cast<int>(state.range(0));
  const auto work = prefix.DriveC() / "work";
  std::string index;
  for (int i = 0; i < files; ++i) {
    const std::string name = "image" + std::to_string(i) + ".gif";
    test_support::WriteNativeFile(work / name, std::string(static_cast<std::size_t>(state.range(1)), 'g'));
    index += name + ",0\r\n";
  }
  test_support::WriteNativeFile(prefix.DriveC() / "theme" / "theme.elm",
                                "[Theme]\r\n" + std::to_string(files) + "\r\n" + index);
  for (auto _ : state)
    benchmark::DoNotOptimize(modThemeFiles::WriteThemeElm("C:\\theme\\theme.elm", "C:\\theme\\theme.elm", "C:\\work"));
  state.SetBytesProcessed(state.iterations() * files * state.range(1));
}
BENCHMARK(BM_WriteThemeElm)->Args({40, 4096})->Args({40, 65536})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
