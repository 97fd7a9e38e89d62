#include "colorizer/pipeline_cpus.h"

#include <gtest/gtest.h>
#include <sched.h>

#include "only_processors.h"

namespace colorizer {
namespace {

using colorizer_fixtures::OnlyProcessors;

// The count is what the process may run on, not what the machine has, and the free ones are
// among those, however idle the machine.
TEST(PipelineCpus, CountTheProcessorsTheProcessMayUse) {
  cpu_set_t all;
  ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(AllowedCpus(), CPU_COUNT(&all));
  for (int count : {1, 2, 3}) {
    OnlyProcessors narrowed(count);
    if (!narrowed.Narrowed()) continue;
    EXPECT_EQ(AllowedCpus(), count);
    EXPECT_GE(FreeCpus(), 0) << count;
    EXPECT_LE(FreeCpus(), count) << count;
  }
  EXPECT_EQ(AllowedCpus(), CPU_COUNT(&all)) << "the narrowing is undone";
}

}  // namespace
}  // namespace colorizer
