/*
 * Runs a FrontPage for the add-in tests, sets it as the global application and gathers the log
 * through a tap. Lookups walk the command bars by id or tag.
 */
#include "addin_fixture.h"

#include <functional>

#include "frontpage/frontpage_bars.h"
#include "shared/diagnostic_log.h"
#include "theme_store/modFPOLE.h"

namespace addin_test {
namespace {

// Shared by the whole program and cleared by each new RunningHost, so a test should have one at a
// time.
std::vector<std::string> g_lines;
void Keep(const std::string& line) { g_lines.push_back(line); }

const office::Control* FindIn(const office::ControlContainer& container,
                              const std::function<bool(const office::Control&)>& matches) {
  for (const auto& control : container.Controls()) {
    if (matches(*control)) return control.get();
    if (const office::Control* found = FindIn(*control, matches)) return found;
  }
  return nullptr;
}

}  // namespace

RunningHost::RunningHost(fp::Generation generation) : frontPage(generation, fp::Installation{}) {
  modFPOLE::g_FPApp = frontPage.App();
  g_lines.clear();
  modSharedCode::SetLogTap(&Keep);
}

RunningHost::~RunningHost() {
  // Runs before the members are destroyed, so neither the tap nor the global outlasts frontPage.
  modSharedCode::SetLogTap(nullptr);
  modFPOLE::g_FPApp = nullptr;
}

const office::Control* RunningHost::FormatMenu() {
  return FindIn(*Bars().ActiveMenuBar(), [](const office::Control& control) {
    // Accepting both ids lets one lookup serve every generation.
    return control.Id() == fp::kFormatMenuId || control.Id() == fp::kFormatMenuId2000;
  });
}

const office::Control* RunningHost::Tagged(const std::string& tag) {
  for (const auto& bar : Bars().Bars())
    if (const office::Control* found = FindIn(*bar, [&](const office::Control& c) { return c.Tag() == tag; }))
      return found;
  return nullptr;
}

// Leaves the store empty, so the next call gives only later lines.
std::vector<std::string> RunningHost::TakeLog() { return std::exchange(g_lines, {}); }

}  // namespace addin_test
