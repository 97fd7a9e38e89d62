/*
 * Checks that an address inside a loaded module leads to the Windows spelling of that module's
 * folder, for the test program and for a shared library. The expected folders are asked of the
 * running system, and a ScopedPrefix is set up before paths are mapped.
 */
#include "win/module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "scoped_prefix.h"
#include "win/paths.h"

namespace {
namespace fs = std::filesystem;

// Not called; its address alone marks the program's own image.
void FunctionOfThisProgram() {}

TEST(Module, TheProgramsFolderEndsInABackslash) {
  test_support::ScopedPrefix prefix;
  const fs::path program = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(win::GetModuleFolder(reinterpret_cast<const void*>(&FunctionOfThisProgram)),
            win::WindowsPath(program.parent_path()) + "\\");
}

TEST(Module, ALibrarysFolderIsWhereTheLibraryLies) {
  test_support::ScopedPrefix prefix;
  const void* inLibc = ::dlsym(RTLD_DEFAULT, "printf");
  ASSERT_NE(inLibc, nullptr);
  const std::string folder = win::GetModuleFolder(inLibc);
  ASSERT_EQ(folder.substr(0, 3), "Z:\\");
  ASSERT_EQ(folder.back(), '\\');
  EXPECT_NE(folder, win::GetModuleFolder(reinterpret_cast<const void*>(&FunctionOfThisProgram)));
  Dl_info info{};
  ASSERT_NE(::dladdr(inLibc, &info), 0);
  // Only the file name is taken from dladdr, so the folder itself must hold that file once mapped
  // back.
  EXPECT_TRUE(fs::exists(win::NativePath(folder) / fs::path(info.dli_fname).filename()));
}

}  // namespace
