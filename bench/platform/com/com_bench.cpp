// What one CreateObject costs: the theme editor creates a Colorizer for every element of every
// pass. By ProgID through the registry (with `classes` other classes registered) and dlopen of
// an already loaded library, from a live class object, and one late-bound call. And what one
// registration costs beside a value of `megabytes` MB elsewhere in the registry: the file is
// rewritten once per registration, however many keys it writes.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "com/class_registry.h"
#include "com/create_object.h"
#include "com/dispatch.h"
#include "com/server.h"
#include "scoped_prefix.h"
#include "test_widget.h"

namespace {

void RegisterTestServer(int otherClasses) {
  for (int i = 0; i < otherClasses; ++i) {
    char clsid[40];
    std::snprintf(clsid, sizeof clsid, "{%08X-0000-4000-8000-000000000000}", i);
    com::detail::WriteClassesValue(std::string("CLSID\\") + clsid + "\\InprocServer32", "",
                                   "C:\\Program Files\\Common Files\\library" + std::to_string(i) + ".dll");
  }
  void* server = ::dlopen(TEST_SERVER_PATH, RTLD_NOW | RTLD_LOCAL);
  reinterpret_cast<com::DllRegisterServerFunction>(::dlsym(server, "DllRegisterServer"))();
}

void BM_CreateObjectFromLibrary(benchmark::State& state) {
  test_support::ScopedPrefix prefix;
  RegisterTestServer(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(com::CreateObject(test_server::kProgId));
}
BENCHMARK(BM_CreateObjectFromLibrary)->Arg(10)->Arg(1000);

void BM_CreateObjectFromLiveClassObject(benchmark::State& state) {
  test_support::ScopedPrefix prefix;
  RegisterTestServer(0);
  // The library's own factory, offered live under another name.
  void* server = ::dlopen(TEST_SERVER_PATH, RTLD_NOW | RTLD_LOCAL);
  com::ComPtr<com::IClassFactory> live;
  reinterpret_cast<com::DllGetClassObjectFunction>(::dlsym(server, "DllGetClassObject"))(
      test_server::CLSID_TestWidget, com::IID_IClassFactory, live.ReleaseAndGetAddressOf());
  const std::uint32_t cookie = com::RegisterActiveClassObject("Bench.Live", live.Get());
  for (auto _ : state) benchmark::DoNotOptimize(com::CreateObject("Bench.Live"));
  com::RevokeActiveClassObject(cookie);
}
BENCHMARK(BM_CreateObjectFromLiveClassObject);

void BM_CallByName(benchmark::State& state) {
  test_support::ScopedPrefix prefix;
  RegisterTestServer(0);
  const com::ComPtr<com::IUnknown> widget = com::CreateObject(test_server::kProgId);
  com::Variant arguments[1];
  for (auto _ : state) {
    arguments[0] = std::int32_t{1};
    benchmark::DoNotOptimize(com::CallByName(widget, "Add", com::vbMethod, arguments));
  }
}
BENCHMARK(BM_CallByName);

void BM_RegisterBesideALargeValue(benchmark::State& state) {
  test_support::ScopedPrefix prefix;
  com::detail::WriteClassesValue("Large", "", std::string(static_cast<std::size_t>(state.range(0)) << 20, 'x'));
  void* server = ::dlopen(TEST_SERVER_PATH, RTLD_NOW | RTLD_LOCAL);
  const auto registerServer = reinterpret_cast<com::DllRegisterServerFunction>(::dlsym(server, "DllRegisterServer"));
  const auto unregisterServer =
      reinterpret_cast<com::DllUnregisterServerFunction>(::dlsym(server, "DllUnregisterServer"));
  for (auto _ : state) {
    state.PauseTiming();
    unregisterServer();
    state.ResumeTiming();
    benchmark::DoNotOptimize(registerServer());
  }
}
BENCHMARK(BM_RegisterBesideALargeValue)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
