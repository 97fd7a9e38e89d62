/*
 * Makes one uniquely named folder under the temporary directory, and deletes it with its contents
 * when the object goes. A failed mkdir raises nothing: m_native stays empty, so callers ask Made()
 * before they use WindowsFolder().
 */
#include "scratch_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <random>
#include <string_view>
#include <system_error>

#include "exit_cleanup.h"
#include "win/leftovers.h"
#include "win/paths.h"

namespace tinctoria_cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "tinctoria-cli-";

}  // namespace

fs::path ScratchFolder::Parent() {
  std::error_code ec;
  const fs::path folder = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : folder;
}

// The folder is listed for removal before it exists: a run killed between making it and listing
// it would leave it behind.
ScratchFolder::ScratchFolder() {
  const fs::path parent = Parent();
  win::RemoveLeftovers(parent, kPrefix, fs::file_type::directory);
  std::random_device seed;
  std::mt19937 random(seed());
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = win::LeftoverTemplate(kPrefix);
    // Fills the part after the last dot with random letters and digits, in place of the template's
    // placeholder.
    for (std::size_t i = name.rfind('.') + 1; i < name.size(); ++i) name[i] = kLetters[pick(random)];
    const fs::path folder = parent / name;
    RemoveAtExit(folder);
    if (::mkdir(folder.c_str(), 0700) == 0) {
      m_native = folder;
      return;
    }
    const int error = errno;
    // The name is not this run's folder, so it must leave the removal list, or the exit would
    // delete another's. A taken name is worth another try; other errors end the attempts.
    ForgetAtExit(folder);
    if (error != EEXIST) return;
  }
}

ScratchFolder::~ScratchFolder() {
  if (m_native.empty()) return;
  std::error_code ec;
  fs::remove_all(m_native, ec);
  ForgetAtExit(m_native);
}

std::string ScratchFolder::WindowsFolder() const { return win::WindowsPath(m_native) + "\\"; }

}  // namespace tinctoria_cli
