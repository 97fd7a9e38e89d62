#pragma once
// The run-time errors the forms raise, with the texts VB gives them.

#include "win/vb_error.h"

namespace forms {

[[noreturn]] void RaiseInvalidCall();           // 5
[[noreturn]] void RaiseInvalidPropertyValue();  // 380
[[noreturn]] void RaiseInvalidArrayIndex();     // 381
[[noreturn]] void RaiseTextReadOnly();          // 383
[[noreturn]] void RaiseCannotSizeMinMax();      // 384
[[noreturn]] void RaiseAlreadyShown();          // 400
[[noreturn]] void RaiseIndexOutOfBounds();      // 35600
[[noreturn]] void RaiseKeyNotUnique();          // 35602

}  // namespace forms
