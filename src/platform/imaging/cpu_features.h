#pragma once
// Which vector instructions the processor offers the codecs' own loops, asked at the first call.
// Not __builtin_cpu_supports: it links a constructor into every module that uses it, which asks
// the processor at every start, for every command, and under a hypervisor each question traps.

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace imaging {

#if defined(__x86_64__)
namespace detail {

struct VectorSupport {
  bool avx2 = false;
  bool avx512 = false;  // what x86-64-v4 code may use
};

// An instruction set counts only when the system saves its registers too (XCR0).
inline VectorSupport AskProcessor() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX)) return {};
  unsigned low = 0, high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  const bool ymm = (low & 0x06u) == 0x06u;
  const bool zmm = (low & 0xe6u) == 0xe6u;
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return {};
  constexpr unsigned kAvx512 = bit_AVX512F | bit_AVX512BW | bit_AVX512DQ | bit_AVX512VL;
  return {ymm && (b & bit_AVX2), zmm && (b & kAvx512) == kAvx512};
}

inline const VectorSupport& Vectors() {
  static const VectorSupport support = AskProcessor();
  return support;
}

}  // namespace detail

inline bool HasAvx2() { return detail::Vectors().avx2; }
inline bool HasAvx512() { return detail::Vectors().avx512; }
#endif

}  // namespace imaging
