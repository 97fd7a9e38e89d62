/*
 * Builds the exception that carries a run-time error number with its text. Given only a number,
 * the constructor looks the text up in StandardDescription and delegates to the one that takes
 * both, so what() and Description() hold the same text at construction.
 */
#include "vb_error.h"

#include <utility>

namespace win {

// Accepts any number, not just those of the enum, and never fails: 53 gives "File not found",
// while an unlisted 1000 gets the general text.
std::string StandardDescription(int number) {
  switch (number) {
    case vbErrInvalidProcedureCall:
      return "Invalid procedure call or argument";
    case vbErrOverflow:
      return "Overflow";
    case vbErrOutOfMemory:
      return "Out of memory";
    case vbErrSubscriptOutOfRange:
      return "Subscript out of range";
    case vbErrTypeMismatch:
      return "Type mismatch";
    case vbErrBadFileNameOrNumber:
      return "Bad file name or number";
    case vbErrFileNotFound:
      return "File not found";
    case vbErrFileAlreadyOpen:
      return "File already open";
    case vbErrDeviceIO:
      return "Device I/O error";
    case vbErrFileAlreadyExists:
      return "File already exists";
    case vbErrDiskFull:
      return "Disk full";
    case vbErrInputPastEndOfFile:
      return "Input past end of file";
    case vbErrBadFileName:
      return "Bad file name";
    case vbErrPermissionDenied:
      return "Permission denied";
    case vbErrPathFileAccess:
      return "Path/File access error";
    case vbErrPathNotFound:
      return "Path not found";
    case vbErrObjectNotSet:
      return "Object variable or With block variable not set";
    case vbErrInvalidPropertyValue:
      return "Invalid property value";
    case vbErrCantCreateObject:
      return "ActiveX component can't create object";
    case vbErrObjectDoesntSupport:
      return "Object doesn't support this property or method";
    case vbErrAutomation:
      return "Automation error";
    case vbErrInvalidPicture:
      return "Invalid picture";
    case vbErrCancel:
      return "Cancel was selected.";
    default:
      return "Application-defined or object-defined error";
  }
}

VbError::VbError(int number) : VbError(number, StandardDescription(number)) {}

// The base class is initialized first and copies the description; only then is the string moved
// into m_description. Moving it earlier could leave what() empty.
VbError::VbError(int number, std::string description)
    : std::runtime_error(description), m_number(number), m_description(std::move(description)) {}

}  // namespace win
