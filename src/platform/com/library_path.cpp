/*
 * Turns a library path in Windows or native form into an absolute native path, and decides whether
 * two native paths lead to one file.
 */
#include "com/library_path.h"

#include <system_error>

#include "win/paths.h"

namespace com {
namespace fs = std::filesystem;

std::filesystem::path LibraryNativePath(std::string_view path) {
  if (path.empty()) return {};
  // A backslash anywhere or a colon in second place marks the Windows form, so "..\x.dll" and
  // "C:x.dll" go through win::NativePath while "build/x.so" is taken as it stands.
  const bool windowsForm = path.find('\\') != std::string_view::npos || (path.size() >= 2 && path[1] == ':');
  const fs::path native = windowsForm ? win::NativePath(path) : fs::path(path);
  if (native.empty()) return {};
  std::error_code ec;
  fs::path absolute = fs::absolute(native, ec);
  return ec ? fs::path() : absolute;
}

bool IsSameLibrary(const fs::path& a, const fs::path& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  // A file that is gone can still be named by a registration.
  std::error_code ecB;
  const fs::path canonicalA = fs::weakly_canonical(a, ec);
  const fs::path canonicalB = fs::weakly_canonical(b, ecB);
  return !ec && !ecB && canonicalA == canonicalB;
}

}  // namespace com
