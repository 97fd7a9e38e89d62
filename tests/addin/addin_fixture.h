#pragma once
// A FrontPage of a given generation running in the test, set as the add-ins' g_FPApp, with
// every diagnostic log line kept as it is written.

#include <string>
#include <vector>

#include "frontpage/running_frontpage.h"
#include "office/command_bar_model.h"
#include "scoped_prefix.h"

namespace addin_test {

class RunningHost {
 public:
  explicit RunningHost(fp::Generation generation = fp::Generation::FrontPage2003);
  ~RunningHost();

  office::CommandBarModel& Bars() { return frontPage.CommandBars(); }
  // The Format menu's control, or the Pictures toolbar's; null when there is none.
  const office::Control* FormatMenu();
  const office::Control* Tagged(const std::string& tag);
  std::vector<std::string> TakeLog();

  test_support::ScopedPrefix prefix;
  fp::RunningFrontPage frontPage;
};

}  // namespace addin_test
