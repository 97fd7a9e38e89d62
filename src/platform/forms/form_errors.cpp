/*
 * Each function throws a win::VbError and so does not return, which lets callers use them as
 * guards with no return statement after the call. The first two pass a named error number alone;
 * the others add their own text.
 */
#include "forms/form_errors.h"

namespace forms {

void RaiseInvalidCall() { throw win::VbError(win::vbErrInvalidProcedureCall); }
void RaiseInvalidPropertyValue() { throw win::VbError(win::vbErrInvalidPropertyValue); }
void RaiseInvalidArrayIndex() { throw win::VbError(381, "Invalid property array index"); }
void RaiseTextReadOnly() { throw win::VbError(383, "'Text' property is read-only"); }
void RaiseCannotSizeMinMax() { throw win::VbError(384, "A form can't be moved or sized while minimized or maximized"); }
void RaiseAlreadyShown() { throw win::VbError(400, "Form already displayed; can't show modally"); }
void RaiseIndexOutOfBounds() { throw win::VbError(35600, "Index out of bounds"); }
void RaiseKeyNotUnique() { throw win::VbError(35602, "Key is not unique in collection"); }

}  // namespace forms
