/*
 * Gives every content error the same error number; only the description varies.
 */
#include "imaging/image_error.h"

#include "win/vb_error.h"

namespace imaging {

void RaiseImageError(const std::string& description) { throw win::VbError(win::vbErrInvalidPicture, description); }

}  // namespace imaging
