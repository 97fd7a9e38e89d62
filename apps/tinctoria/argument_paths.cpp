#include "argument_paths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>

#include "exit_cleanup.h"
#include "win/file_descriptor.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace tinctoria_cli {
namespace {

namespace fs = std::filesystem;

bool IsWindowsPath(const std::string& argument) {
  return argument.size() >= 3 && std::isalpha(static_cast<unsigned char>(argument[0])) && argument[1] == ':' &&
         (argument[2] == '\\' || argument[2] == '/');
}

fs::path NativeOfArgument(const std::string& argument) {
  fs::path native = fs::absolute(argument).lexically_normal();
  if (native.native().find('\\') != std::string::npos)
    throw ArgumentError(argument + ": a native name holding \"\\\" has no Windows path (there \"\\\" parts " +
                        "folders); rename it, or give the path as C:\\... or Z:\\...");
  return native;
}

bool IsInsidePrefixDrive(const std::string& windowsPath) { return windowsPath.starts_with("C:"); }

}  // namespace

std::string WindowsPathOfArgument(const std::string& argument) {
  if (IsWindowsPath(argument)) return argument;
  return win::WindowsPath(NativeOfArgument(argument));
}

DestinationArgument::DestinationArgument(const std::string& argument) {
  if (IsWindowsPath(argument)) {
    m_windowsPath = argument;
    return;
  }
  const fs::path native = NativeOfArgument(argument);
  m_windowsPath = win::WindowsPath(native);
  if (IsInsidePrefixDrive(m_windowsPath)) return;
  const fs::path resolved = win::NativePath(m_windowsPath);
  if (resolved == native) return;
  if (resolved.parent_path() != native.parent_path()) throw win::VbError(win::vbErrPathNotFound);
  const win::FileDescriptor made(::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (made.Get() < 0) return;  // made meanwhile by someone else: the exact name resolves now
  m_placeholder = native;
  RemoveAtExit(m_placeholder);
}

DestinationArgument::~DestinationArgument() {
  if (m_placeholder.empty()) return;
  std::error_code ec;
  if (fs::is_regular_file(m_placeholder, ec) && fs::file_size(m_placeholder, ec) == 0 && !ec)
    fs::remove(m_placeholder, ec);
  ForgetAtExit(m_placeholder);
}

void DestinationArgument::Keep() {
  if (m_placeholder.empty()) return;
  ForgetAtExit(m_placeholder);
  m_placeholder.clear();
}

}  // namespace tinctoria_cli
