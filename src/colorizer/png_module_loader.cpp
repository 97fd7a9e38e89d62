// The server's RecolorPng: the one of the PNG module beside this library, loaded at the first PNG.

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "colorizer/png_module.h"
#include "colorizer/png_recolor.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

PngRecolorer LoadPngRecolorer() {
  Dl_info self{};
  if (::dladdr(reinterpret_cast<const void*>(&LoadPngRecolorer), &self) == 0 || !self.dli_fname)
    throw win::VbError(win::vbErrFileNotFound, "the Colorizer cannot tell where its library lies");
  const std::filesystem::path module =
      std::filesystem::path(self.dli_fname).parent_path() / TINCTORIA_COLORIZER_PNG_FILE_NAME;
  // Never closed, as the server itself.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    throw win::VbError(win::vbErrFileNotFound, std::string("the Colorizer's PNG module does not load: ") +
                                                   (why ? why : module.string() + ", for an unknown reason"));
  }
  const auto entry = reinterpret_cast<decltype(&TinctoriaPngRecolorer)>(::dlsym(handle, kPngRecolorerEntry));
  if (!entry) throw win::VbError(win::vbErrFileNotFound, module.string() + " has no " + kPngRecolorerEntry);
  return entry();
}

}  // namespace

std::vector<std::uint8_t> RecolorPng(std::vector<std::uint8_t> file, const ColorTransform& transform) {
  // Loaded once; a load that failed is tried again at the next PNG.
  static const PngRecolorer recolor = LoadPngRecolorer();
  return recolor(std::move(file), transform);
}

}  // namespace colorizer
