#pragma once
// What the system's code raises: a number and a description, as a VB run-time error carries.

#include <stdexcept>
#include <string>

namespace win {

// The classic run-time error numbers whose texts the system's messages rely on.
enum VbErrorNumber : int {
  vbErrInvalidProcedureCall = 5,
  vbErrOverflow = 6,
  vbErrOutOfMemory = 7,
  vbErrSubscriptOutOfRange = 9,
  vbErrTypeMismatch = 13,
  vbErrBadFileNameOrNumber = 52,
  vbErrFileNotFound = 53,
  vbErrFileAlreadyOpen = 55,
  vbErrDeviceIO = 57,
  vbErrFileAlreadyExists = 58,
  vbErrDiskFull = 61,
  vbErrInputPastEndOfFile = 62,
  vbErrBadFileName = 64,
  vbErrPermissionDenied = 70,
  vbErrPathFileAccess = 75,
  vbErrPathNotFound = 76,
  vbErrObjectNotSet = 91,
  vbErrInvalidPropertyValue = 380,
  vbErrCantCreateObject = 429,
  vbErrObjectDoesntSupport = 438,
  vbErrAutomation = 440,
  vbErrInvalidPicture = 481,
  vbErrCancel = 32755,
};

// The standard description of a run-time error number ("Application-defined or
// object-defined error" for numbers without one of their own).
std::string StandardDescription(int number);

class VbError : public std::runtime_error {
 public:
  // A raised error with the number's standard description.
  explicit VbError(int number);
  VbError(int number, std::string description);

  int Number() const noexcept { return m_number; }
  const std::string& Description() const noexcept { return m_description; }

 private:
  int m_number;
  std::string m_description;
};

}  // namespace win
