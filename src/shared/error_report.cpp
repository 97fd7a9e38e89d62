#include "shared/error_report.h"

#include <cstdio>

#include "win/vb_error.h"

namespace modSharedCode {

// VB's "Internal error", for failures that are not run-time errors of their own.
constexpr int kInternalError = 51;

ErrorReport ReportOf(const std::exception& failure) {
  if (const auto* error = dynamic_cast<const win::VbError*>(&failure)) return {error->Number(), error->Description()};
  return {kInternalError, failure.what()};
}

std::string UnexpectedErrorLine(const ErrorReport& error, const std::string& activity) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(error.number));
  return "Error " + std::string(hex) + " (" + error.description + ") occured while " + activity;
}

}  // namespace modSharedCode
