#include "leftovers.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <system_error>

namespace win {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kRandomLength = 6;  // what mkstemp fills in

// The writer's process id of a name made from LeftoverTemplate(prefix), or 0.
pid_t WriterOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  if (name.size() < kRandomLength + 2 || name[name.size() - kRandomLength - 1] != '.') return 0;
  const std::string_view digits = name.substr(0, name.size() - kRandomLength - 1);
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return 0;
  for (const char c : name.substr(name.size() - kRandomLength))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return 0;
  return pid;
}

// A process id now used by another program keeps the leftover a while longer: harmless. A
// killed process whose parent is gone too may wait long to be reaped; as a zombie it runs no more.
bool IsRunning(pid_t pid) {
  if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const std::size_t end = line.rfind(')');  // the state follows the program name, which may hold anything
  return end == std::string::npos || end + 2 >= line.size() || line[end + 2] != 'Z';
}

}  // namespace

std::string LeftoverTemplate(std::string_view prefix) {
  return std::string(prefix) + std::to_string(::getpid()) + ".XXXXXX";
}

void RemoveLeftovers(const fs::path& folder, std::string_view prefix, fs::file_type kind) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t writer = WriterOf(it->path().filename().native(), prefix);
    if (writer == 0 || IsRunning(writer)) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || info.st_uid != ::geteuid()) continue;
    std::error_code ignored;
    if (kind == fs::file_type::regular && S_ISREG(info.st_mode))
      fs::remove(it->path(), ignored);
    else if (kind == fs::file_type::directory && S_ISDIR(info.st_mode))
      fs::remove_all(it->path(), ignored);
  }
}

std::string SiblingTemporaryTemplate(const fs::path& target) {
  const std::string prefix = "." + target.filename().string() + ".tinctoria-";
  RemoveLeftovers(target.parent_path(), prefix, fs::file_type::regular);
  return (target.parent_path() / LeftoverTemplate(prefix)).string();
}

}  // namespace win
