#pragma once
// Failures as the system reports them: a run-time error's number and description, and the log
// line of an unexpected error ("Error 1AD (...) occured while loading IT").

#include <exception>
#include <string>

namespace modSharedCode {

struct ErrorReport {
  int number = 0;
  std::string description;
};

// A win::VbError keeps its number and description; any other failure is error 51 with its text.
ErrorReport ReportOf(const std::exception& failure);

// "Error " + the number in upper-case hexadecimal + " (" + description + ") occured while " + activity.
std::string UnexpectedErrorLine(const ErrorReport& error, const std::string& activity);

}  // namespace modSharedCode
