#pragma once
// Which vector instructions the processor offers the codecs' own loops. Asked at the first
// call, not by the loader, so that sanitizer runtimes are up by then.

namespace imaging {

#if defined(__x86_64__)
inline bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
// What x86-64-v4 code may use.
inline bool HasAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
}
#endif

}  // namespace imaging
