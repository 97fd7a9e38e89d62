/*
 * Starts programs and opens documents or links for callers that use the Windows calls. Both entry
 * points turn their Windows path into a native one, settle on a program and an argument list, and
 * pass these to Spawn; whatever is not an executable file goes from ShellExecuteA through Open to
 * the desktop's opener, while WinExec refuses it. Failures come back as small Windows codes, with
 * errno values translated by CodeForErrno. A detached thread per child collects its exit status.
 */
#include "shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ansi_text.h"
#include "command_line.h"
#include "paths.h"

extern char** environ;

namespace win {
namespace fs = std::filesystem;
namespace {

// Windows promises nothing about a success value beyond its being above 32 (31 for WinExec).
constexpr std::intptr_t kShellStarted = 42;
constexpr std::uint32_t kExecStarted = 33;

// The regular-file test matters because folders usually carry the execute permission too.
bool IsExecutableFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// Windows' help viewer is ours here: the help files are HTML pages that tinctoria-help shows.
constexpr const char* kHelpViewer = "tinctoria-help";

bool IsWindowsHelpViewer(std::string_view name) {
  return EqualsIgnoreCase(name, "winhlp32.exe") || EqualsIgnoreCase(name, "winhlp32");
}

// Empty entries of PATH are skipped: they would mean the current folder.
fs::path FindOnPath(std::string_view name) {
  // An unset PATH is treated as empty and finds nothing. For "/usr/bin::/bin" the loop tries
  // /usr/bin, skips the empty entry and then tries /bin; the first executable match wins.
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty()) continue;
    fs::path candidate = fs::path(folder) / name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

// On PATH, else beside the running program, where the build puts all the programs.
fs::path FindHelpViewer() {
  fs::path viewer = FindOnPath(kHelpViewer);
  if (!viewer.empty()) return viewer;
  std::error_code ec;
  viewer = fs::read_symlink("/proc/self/exe", ec).parent_path() / kHelpViewer;
  return !ec && IsExecutableFile(viewer) ? viewer : fs::path();
}

// A missing target: "path not found" when even its folder is missing.
std::intptr_t MissingCode(const fs::path& native) {
  std::error_code ec;
  return fs::is_directory(native.parent_path(), ec) ? SE_ERR_FNF : SE_ERR_PNF;
}

// Errors without a code of their own give 0, which is still in the failure range of both callers.
std::intptr_t CodeForErrno(int error) {
  switch (error) {
    case ENOENT:
      return SE_ERR_FNF;
    case ENOTDIR:
      return SE_ERR_PNF;
    case EACCES:
    case EPERM:
      return SE_ERR_ACCESSDENIED;
    case ENOMEM:
    case EAGAIN:
      return SE_ERR_OOM;
    case ENOEXEC:
      return ERROR_BAD_FORMAT;
    default:
      return 0;
  }
}

// Starts `program` with `arguments` as its argv; 0 on success, else an errno value.
int Spawn(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& directory) {
  // The pointers borrow the strings in `arguments`, which must outlive the spawn call. The list
  // ends in a null pointer, as argv requires.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (int error = ::posix_spawn_file_actions_init(&actions); error != 0) return error;
  // The child must not keep our descriptors, such as a lock file, open after we close them.
  int error = ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // The folder changes in the child only; the working folder of this process, shared by all its
  // threads, is left alone.
  if (error == 0 && !directory.empty()) error = ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t pid = 0;
  if (error == 0) error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return error;

  // A child that nobody waits for would stay a zombie after it ends. The thread copies the pid,
  // since this function returns before the child is done, and waits again when a signal interrupts
  // it.
  std::thread([pid] {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return 0;
}

std::intptr_t Open(const std::string& target, const fs::path& directory) {
  const fs::path opener = FindOnPath("xdg-open");
  if (opener.empty()) return SE_ERR_NOASSOC;
  const int error = Spawn(opener, {opener.string(), target}, directory);
  return error == 0 ? kShellStarted : CodeForErrno(error);
}

bool IsLink(std::string_view target) {
  for (std::string_view scheme : {"http:", "https:", "mailto:", "file:"})
    if (target.size() >= scheme.size() && EqualsIgnoreCase(target.substr(0, scheme.size()), scheme)) return true;
  return false;
}

// "docs\a.txt" is relative; "\docs" and "C:a.txt" are not, as a drive letter alone is enough to
// rule it out.
bool IsRelative(std::string_view path) {
  const bool hasDrive = path.size() >= 2 && path[1] == ':';
  const bool rooted = !path.empty() && (path[0] == '\\' || path[0] == '/');
  return !hasDrive && !rooted;
}

}  // namespace

std::intptr_t ShellExecuteA(const void* /*owner*/, const char* verb, const char* file, const char* parameters,
                            const char* directory, int /*showCmd*/) {
  if (verb && *verb && !EqualsIgnoreCase(verb, "open")) return SE_ERR_NOASSOC;
  const std::string target = file ? file : "";
  if (target.empty()) return SE_ERR_FNF;

  fs::path folder;
  const std::string workingFolder = directory ? directory : "";
  if (!workingFolder.empty()) {
    folder = NativePath(workingFolder);
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return SE_ERR_PNF;
  }
  // Links must be taken out before the path handling below, which would treat them as file names.
  // A working folder that does not exist has already failed by now, even for a link.
  if (IsLink(target)) return Open(target, folder);

  // With the folder "C:\Docs" and the target "a.txt", the path looked up is "C:\Docs\a.txt".
  const std::string windowsPath = !workingFolder.empty() && IsRelative(target) ? workingFolder + "\\" + target : target;
  const fs::path native = NativePath(windowsPath);
  if (native.empty()) return SE_ERR_PNF;
  std::error_code ec;
  if (!fs::exists(native, ec)) return MissingCode(native);
  // Folders end up here as well, since IsExecutableFile accepts regular files only. The parameters
  // are not passed on to the opener.
  if (!IsExecutableFile(native)) return Open(native.string(), folder);

  std::vector<std::string> arguments{native.string()};
  for (std::string& argument : SplitArguments(parameters ? parameters : "")) arguments.push_back(std::move(argument));
  const int error = Spawn(native, arguments, folder);
  return error == 0 ? kShellStarted : CodeForErrno(error);
}

std::uint32_t WinExec(const char* commandLine, int /*showCmd*/) {
  std::vector<std::string> arguments = SplitCommandLine(commandLine ? commandLine : "");
  // Needs SplitCommandLine to give at least one element, even for an empty line. The reference
  // points into the list, so `name` changes when the first argument is replaced below.
  const std::string& name = arguments.front();
  if (name.empty()) return SE_ERR_FNF;

  fs::path program;
  // A name without a slash, backslash or colon is bare and looked up on PATH; "C:\tools\a.exe"
  // goes through NativePath instead.
  if (name.find_first_of("\\/:") == std::string::npos) {
    program = IsWindowsHelpViewer(name) ? FindHelpViewer() : FindOnPath(name);
    if (program.empty()) return SE_ERR_FNF;
  } else {
    program = NativePath(name);
    if (program.empty()) return SE_ERR_PNF;
    std::error_code ec;
    if (!fs::exists(program, ec)) return static_cast<std::uint32_t>(MissingCode(program));
    if (!IsExecutableFile(program)) return ERROR_BAD_FORMAT;
  }
  arguments.front() = program.string();
  // The empty directory leaves the child in this process's current folder.
  const int error = Spawn(program, arguments, {});
  return error == 0 ? kExecStarted : static_cast<std::uint32_t>(CodeForErrno(error));
}

}  // namespace win
