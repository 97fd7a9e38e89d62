#pragma once
// libjpeg reports errors by calling a routine that must not return. Ours jumps back to the
// guarded call, which then raises our error from C++ code: no exception ever crosses the C
// library, and no C++ object lives in a frame that the jump skips.

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <jerror.h>  // needs jpeglib.h first

namespace imaging {

struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
};

// Installs `manager` for `cinfo`; corrupt-data warnings become errors, since a recoloured
// file must not be made from guessed pixels.
jpeg_error_mgr* InstallJpegErrorManager(JpegErrorManager& manager);

// Raises win::VbError(481) describing the error that `manager` caught, after `context`
// ("Invalid JPEG file", "Cannot write JPEG").
[[noreturn]] void RaiseJpegError(const JpegErrorManager& manager, const char* context);

// Runs `call` (a lambda holding only references) with `manager` guarding it; false when
// libjpeg reported an error.
template <class Call>
bool GuardJpeg(JpegErrorManager& manager, Call&& call) {
  if (setjmp(manager.jump) != 0) return false;
  call();
  return true;
}

}  // namespace imaging
