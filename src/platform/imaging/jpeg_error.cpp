/*
 * Sends libjpeg's fatal errors and chosen warnings back to the setjmp in GuardJpeg, leaving the
 * text and a truncation flag in the manager for RaiseJpegError.
 */
#include "imaging/jpeg_error.h"

#include <string>

#include "imaging/image_error.h"

namespace imaging {

namespace {

[[noreturn]] void JumpBack(j_common_ptr cinfo) {
  // The cast relies on `pub` being the manager's first member.
  auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  manager->truncated = cinfo->err->msg_code == JWRN_JPEG_EOF;
  cinfo->err->format_message(cinfo, manager->message);
  std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  // Only negative levels are warnings; the rest is trace output.
  if (level >= 0) return;
  switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
      JumpBack(cinfo);
    default:
      // Other warnings are merely counted, and decoding goes on.
      cinfo->err->num_warnings++;
  }
}

}  // namespace

jpeg_error_mgr* InstallJpegErrorManager(JpegErrorManager& manager) {
  jpeg_error_mgr* pub = jpeg_std_error(&manager.pub);
  pub->error_exit = JumpBack;
  pub->emit_message = OnMessage;
  manager.message[0] = '\0';
  manager.truncated = false;
  return pub;
}

void RaiseJpegError(const JpegErrorManager& manager, const char* context) {
  // Truncation gets a fixed text, without the context or libjpeg's own message.
  if (manager.truncated) RaiseImageError("Truncated JPEG file");
  RaiseImageError(std::string(context) + ": " + manager.message);
}

}  // namespace imaging
