/*
 * Turns command-line paths into Windows paths and, for a file to be written, holds the exact
 * native name with an empty placeholder. DestinationArgument makes the placeholder when the
 * Windows path resolves to another native file. After a successful write the caller calls Keep;
 * otherwise the destructor removes the placeholder if it is still empty. RemoveAtExit and
 * ForgetAtExit enclose that time, so the watching process knows what a killed run left.
 */
#include "argument_paths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "exit_cleanup.h"
#include "win/file_descriptor.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace tinctoria_cli {
namespace {

namespace fs = std::filesystem;

fs::path NativeOfArgument(const std::string& argument) {
  try {
    return win::AbsoluteNativeOfGiven(argument);
  } catch (const std::invalid_argument& refused) {
    throw ArgumentError(refused.what());
  }
}

bool IsInsidePrefixDrive(const std::string& windowsPath) { return windowsPath.starts_with("C:"); }

}  // namespace

std::string WindowsPathOfArgument(const std::string& argument) {
  if (win::IsDrivePath(argument)) return argument;
  return win::WindowsPath(NativeOfArgument(argument));
}

DestinationArgument::DestinationArgument(const std::string& argument) {
  if (win::IsDrivePath(argument)) {
    m_windowsPath = argument;
    m_existed = win::FileExists(m_windowsPath);
    return;
  }
  const fs::path native = NativeOfArgument(argument);
  m_windowsPath = win::WindowsPath(native);
  m_existed = win::FileExists(m_windowsPath);
  if (IsInsidePrefixDrive(m_windowsPath)) return;
  const fs::path resolved = win::NativePath(m_windowsPath);
  if (resolved == native) return;
  // With Photo.gif given and photo.gif on disk, FileExists answered for photo.gif; the exact name
  // is still free.
  m_existed = false;
  // A placeholder can settle the case of the last name but not of a folder above it.
  if (resolved.parent_path() != native.parent_path()) throw win::VbError(win::vbErrPathNotFound);
  // Listed before it exists: a run killed between making and listing it would leave it behind.
  RemoveAtExit(native);
  // O_EXCL makes the open fail on a file that appeared since, so a placeholder recorded below was
  // made here.
  const win::FileDescriptor made(::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (made.Get() < 0) {
    ForgetAtExit(native);
    return;  // made meanwhile by someone else: the exact name resolves now
  }
  m_placeholder = native;
  if (struct stat info {}; ::fstat(made.Get(), &info) == 0) {
    m_placeholderDevice = info.st_dev;
    m_placeholderInode = info.st_ino;
  }
}

DestinationArgument::~DestinationArgument() {
  if (m_placeholder.empty()) return;
  std::error_code ec;
  if (fs::is_regular_file(m_placeholder, ec) && fs::file_size(m_placeholder, ec) == 0 && !ec)
    fs::remove(m_placeholder, ec);
  ForgetAtExit(m_placeholder);
}

bool DestinationArgument::HoldsOnlyThePlaceholder() const {
  struct stat info {};
  return !m_placeholder.empty() && ::stat(m_placeholder.c_str(), &info) == 0 && info.st_dev == m_placeholderDevice &&
         info.st_ino == m_placeholderInode && info.st_size == 0;
}

void DestinationArgument::Keep() {
  if (m_placeholder.empty()) return;
  ForgetAtExit(m_placeholder);
  m_placeholder.clear();
}

}  // namespace tinctoria_cli
