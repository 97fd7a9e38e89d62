/*
 * Converts errors at both ends of a late-bound call. ReportCurrentException turns a member's
 * exception into ExcepInfo and a status, and CallByName turns these back into a VbError. An error
 * 53 raised in the member thus reaches the caller as 53, with its description.
 */
#include "com/dispatch.h"

#include "win/vb_error.h"

namespace com {

Variant CallByName(const ComPtr<IUnknown>& object, std::string_view name, CallType callType,
                   std::span<Variant> arguments) {
  const ComPtr<IDispatch> dispatch = object.As<IDispatch>();
  Variant result;
  ExcepInfo exception;
  const HRESULT hr = dispatch->Invoke(name, callType, arguments, &result, &exception);
  if (hr == DISP_E_EXCEPTION) {
    // A member may report an exception without a number; it is then raised as the automation
    // error.
    const int number = exception.number != 0 ? exception.number : win::vbErrAutomation;
    if (exception.description.empty()) throw win::VbError(number);
    throw win::VbError(number, exception.description);
  }
  CheckHResult(hr);
  return result;
}

HRESULT ReportCurrentException(ExcepInfo* exception) noexcept {
  ExcepInfo report;
  try {
    // Rethrowing needs an exception in flight: outside a catch block this ends the program.
    // bad_alloc is caught before std::exception, its base class.
    throw;
  } catch (const win::VbError& error) {
    report.number = error.Number();
    report.description = error.Description();
  } catch (const std::bad_alloc&) {
    report.number = win::vbErrOutOfMemory;
    report.description = win::StandardDescription(win::vbErrOutOfMemory);
  } catch (const std::exception& error) {
    report.number = win::vbErrAutomation;
    report.description = error.what();
  } catch (...) {
    report.number = win::vbErrAutomation;
    report.description = win::StandardDescription(win::vbErrAutomation);
  }
  if (exception) *exception = std::move(report);
  return DISP_E_EXCEPTION;
}

}  // namespace com
