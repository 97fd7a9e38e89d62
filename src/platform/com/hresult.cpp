/*
 * Translates status codes into VB error numbers and readable texts. One table serves both the
 * number and the text lookup; codes outside it are judged by their facility. CheckHResult combines
 * the two and throws the result as a VbError.
 */
#include "com/hresult.h"

#include <cstdio>

#include "win/registry.h"
#include "win/vb_error.h"

namespace com {
namespace {

// Not among the platform's numbers: only late-bound calls raise it.
constexpr int kVbErrWrongArguments = 450;

std::string VbDescription(int number) {
  if (number == kVbErrWrongArguments) return "Wrong number of arguments or invalid property assignment";
  return win::StandardDescription(number);
}

// A row with vbNumber 0 still supplies a text, but VbErrorNumberOf then returns the status
// unchanged.
struct KnownCode {
  HRESULT code;
  const char* text;
  int vbNumber;  // 0: reported as the status itself
};

constexpr KnownCode kKnownCodes[] = {
    {E_NOTIMPL, "Not implemented", 0},
    {E_NOINTERFACE, "No such interface supported", win::vbErrTypeMismatch},
    {E_POINTER, "Invalid pointer", 0},
    {E_ABORT, "Operation aborted", 0},
    {E_FAIL, "Unspecified error", 0},
    {E_UNEXPECTED, "Catastrophic failure", 0},
    {E_OUTOFMEMORY, "Not enough storage is available to complete this operation.", win::vbErrOutOfMemory},
    {E_INVALIDARG, "The parameter is incorrect.", win::vbErrInvalidProcedureCall},
    {DISP_E_MEMBERNOTFOUND, "Member not found.", win::vbErrObjectDoesntSupport},
    {DISP_E_TYPEMISMATCH, "Type mismatch.", win::vbErrTypeMismatch},
    {DISP_E_UNKNOWNNAME, "Unknown name.", win::vbErrObjectDoesntSupport},
    {DISP_E_EXCEPTION, "Exception occurred.", 0},
    {DISP_E_BADPARAMCOUNT, "Invalid number of parameters.", kVbErrWrongArguments},
    {CLASS_E_NOAGGREGATION, "Class does not support aggregation (or class object is remote)", 0},
    {CLASS_E_CLASSNOTAVAILABLE, "ClassFactory cannot supply requested class", win::vbErrCantCreateObject},
    {REGDB_E_READREGDB, "Could not read key from registry", 0},
    {REGDB_E_WRITEREGDB, "Could not write key to registry", 0},
    {REGDB_E_CLASSNOTREG, "Class not registered", win::vbErrCantCreateObject},
    {SELFREG_E_CLASS, "Server registration of a class failed", 0},
    {CO_E_CLASSSTRING, "Invalid class string", win::vbErrCantCreateObject},
    {CO_E_DLLNOTFOUND, "DLL for class not found", win::vbErrCantCreateObject},
    {CO_E_ERRORINDLL, "Error in the DLL", win::vbErrCantCreateObject},
    {CO_E_OBJNOTREG, "Object is not registered", 0},
};

const KnownCode* FindKnownCode(HRESULT hr) {
  for (const KnownCode& known : kKnownCodes)
    if (known.code == hr) return &known;
  return nullptr;
}

}  // namespace

// FACILITY_CONTROL codes carry the VB number in their low 16 bits: 0x800A01AD gives 0x01AD, which
// is 429. E_FAIL has no VB number and comes back as itself, a negative value.
int VbErrorNumberOf(HRESULT hr) {
  if (HRESULT_FACILITY(hr) == FACILITY_CONTROL) return static_cast<int>(HRESULT_CODE(hr));
  const KnownCode* known = FindKnownCode(hr);
  return known && known->vbNumber != 0 ? known->vbNumber : hr;
}

std::string FormatHResult(HRESULT hr) {
  // The text takes 10 characters and the null. The cast is needed because %X expects an unsigned
  // value.
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

std::string DescribeHResult(HRESULT hr) {
  // The table goes first because E_OUTOFMEMORY and E_INVALIDARG also have the Win32 facility and
  // would otherwise take the system's text.
  if (const KnownCode* known = FindKnownCode(hr)) return known->text;
  if (HRESULT_FACILITY(hr) == FACILITY_CONTROL) return VbDescription(static_cast<int>(HRESULT_CODE(hr)));
  if (HRESULT_FACILITY(hr) == FACILITY_WIN32) {
    char text[512];
    // Inserts are ignored because no arguments are passed for placeholders such as %1. A failed
    // call returns length 0, which leaves the message empty and leads to the "Unknown error" text
    // below.
    const win::DWORD length = win::FormatMessageA(win::FORMAT_MESSAGE_FROM_SYSTEM | win::FORMAT_MESSAGE_IGNORE_INSERTS,
                                                  nullptr, HRESULT_CODE(hr), 0, text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    if (!message.empty()) return message;
  }
  return "Unknown error " + FormatHResult(hr);
}

void CheckHResult(HRESULT hr, const std::string& description) {
  // Every non-negative status is a success, so S_FALSE passes too.
  if (SUCCEEDED(hr)) return;
  // DISP_E_BADPARAMCOUNT becomes 450 and takes the VB text for it. For E_FAIL the number equals
  // the status, so the text is "Unspecified error". A description from the caller replaces either.
  const int number = VbErrorNumberOf(hr);
  if (!description.empty()) throw win::VbError(number, description);
  // A status without a VB number of its own keeps its system text, as VB's "Automation error" does.
  throw win::VbError(number, number == hr ? DescribeHResult(hr) : VbDescription(number));
}

}  // namespace com
