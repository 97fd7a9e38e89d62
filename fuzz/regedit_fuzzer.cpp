// The registry file reader on any bytes, as a hand-edited or foreign file in the prefix may hold
// them. A refusal names its line; what is read, written and read again, writes the same text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "win/regedit_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::string_view kRoot = "HKEY_LOCAL_MACHINE";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  win::RegistryNode root;
  win::RegeditError error;
  if (!win::ReadRegeditText(text, kRoot, root, error)) {
    if (error.line == 0 || error.what.empty()) __builtin_trap();
    return 0;
  }
  const std::string written = win::WriteRegeditText(root, kRoot);
  win::RegistryNode again;
  if (!win::ReadRegeditText(written, kRoot, again, error)) __builtin_trap();
  if (win::WriteRegeditText(again, kRoot) != written) __builtin_trap();
  return 0;
}
