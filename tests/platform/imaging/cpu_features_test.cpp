#include "imaging/cpu_features.h"

#include <gtest/gtest.h>

namespace {

#if defined(__x86_64__)
// The compiler's own check, which reads the same processor and system state by other code.
TEST(CpuFeatures, AgreeWithTheCompilersCheck) {
  __builtin_cpu_init();
  EXPECT_EQ(imaging::HasAvx2(), __builtin_cpu_supports("avx2") != 0);
  EXPECT_EQ(imaging::HasAvx512(), __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                      __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl"));
}
#endif

}  // namespace
