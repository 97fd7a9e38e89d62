#include <cstring>
#include <string_view>

#include "registry.h"

namespace win {
namespace {

struct SystemMessage {
  DWORD id;
  std::string_view text;
};

// Windows' English texts for the codes the registry calls return.
constexpr SystemMessage kMessages[] = {
    {0, "The operation completed successfully.\r\n"},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.\r\n"},
    {ERROR_ACCESS_DENIED, "Access is denied.\r\n"},
    {ERROR_INVALID_HANDLE, "The handle is invalid.\r\n"},
    {ERROR_OUTOFMEMORY, "Not enough storage is available to complete this operation.\r\n"},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect.\r\n"},
    {ERROR_BAD_PATHNAME, "The specified path is invalid.\r\n"},
    {ERROR_MORE_DATA, "More data is available.\r\n"},
    {ERROR_NO_MORE_ITEMS, "No more data is available.\r\n"},
    {ERROR_NOACCESS, "Invalid access to memory location.\r\n"},
    {ERROR_BADDB, "The configuration registry database is corrupt.\r\n"},
    {ERROR_CANTWRITE, "The configuration registry key could not be written.\r\n"},
    {ERROR_KEY_DELETED, "Illegal operation attempted on a registry key that has been marked for deletion.\r\n"},
};

}  // namespace

DWORD FormatMessageA(DWORD flags, const void* /*source*/, DWORD messageId, DWORD /*languageId*/, char* buffer,
                     DWORD size, void* /*arguments*/) {
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer) return 0;
  for (const SystemMessage& message : kMessages) {
    if (message.id != messageId) continue;
    if (message.text.size() + 1 > size) return 0;  // Windows fails rather than cut a message short
    std::memcpy(buffer, message.text.data(), message.text.size());
    buffer[message.text.size()] = '\0';
    return static_cast<DWORD>(message.text.size());
  }
  return 0;
}

}  // namespace win
