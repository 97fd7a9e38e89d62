#pragma once
// Late binding: calling a member of an object by its name, every argument by reference, as a VB
// caller of an automation server does. A minimal IDispatch: the name travels with the call.

#include <span>
#include <string>
#include <string_view>

#include "com/com_ptr.h"
#include "com/unknown.h"
#include "com/variant.h"

namespace com {

// The VB CallType values, which are the DISPATCH_... flags.
enum CallType : int {
  vbMethod = 1,
  vbGet = 2,
  vbLet = 4,
};

// The error an invoked member raised.
struct ExcepInfo {
  int number = 0;  // a run-time error number
  std::string source;
  std::string description;
};

struct IDispatch : IUnknown {
  static constexpr IID InterfaceId = IID_IDispatch;
  using Base = IUnknown;

  // Calls member `name` (compared without regard to case) with `arguments` in their written order;
  // the member may assign to them. For vbLet the last argument is the value assigned. Returns
  // DISP_E_UNKNOWNNAME for a name the object lacks, DISP_E_BADPARAMCOUNT or DISP_E_TYPEMISMATCH for
  // arguments it cannot take, DISP_E_EXCEPTION with `*exception` filled for an error the member raised.
  virtual HRESULT Invoke(std::string_view name, CallType callType, std::span<Variant> arguments, Variant* result,
                         ExcepInfo* exception) = 0;
};

// Inside a catch block of an Invoke implementation: the exception being handled as `*exception`
// (a VbError keeps its number and description), and the DISP_E_EXCEPTION to return.
HRESULT ReportCurrentException(ExcepInfo* exception) noexcept;

// VB's CallByName on an object: raises error 91 for Nothing, 438 for a member the object lacks,
// 450 for wrong arguments, 13 for an object without IDispatch, and the member's own error as raised.
Variant CallByName(const ComPtr<IUnknown>& object, std::string_view name, CallType callType,
                   std::span<Variant> arguments = {});

}  // namespace com
