/*
 * Turns a system error code into its English text by a linear search of a constant table, and
 * copies the text with a terminating NUL into the caller's buffer. Nothing is allocated and no
 * state is kept between calls.
 */
#include <cstring>
#include <string_view>

#include "registry.h"

namespace win {
namespace {

// The LONG error constants fit the unsigned id in a braced initializer only because they are
// compile-time constants and not negative; a negative one would not compile.
struct SystemMessage {
  DWORD id;
  std::string_view text;
};

// Windows' English texts for the codes the registry calls return, here or on Windows (the whole
// run of registry codes 1009 to 1021), so that a description is never empty.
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
    {1010, "The configuration registry key is invalid.\r\n"},
    {1011, "The configuration registry key could not be opened.\r\n"},
    {1012, "The configuration registry key could not be read.\r\n"},
    {ERROR_CANTWRITE, "The configuration registry key could not be written.\r\n"},
    {1014,
     "One of the files in the registry database had to be recovered by use of a log or alternate copy. The "
     "recovery was successful.\r\n"},
    {1015,
     "The registry is corrupted. The structure of one of the files containing registry data is corrupted, or the "
     "system's memory image of the file is corrupted, or the file could not be recovered because the alternate copy "
     "or log was absent or corrupted.\r\n"},
    {1016,
     "An I/O operation initiated by the registry failed unrecoverably. The registry could not read in, or write out, "
     "or flush, one of the files that contain the system's image of the registry.\r\n"},
    {1017,
     "The system has attempted to load or restore a file into the registry, but the specified file is not in a "
     "registry file format.\r\n"},
    {ERROR_KEY_DELETED, "Illegal operation attempted on a registry key that has been marked for deletion.\r\n"},
    {1019, "System could not allocate the required space in a registry log.\r\n"},
    {1020, "Cannot create a symbolic link in a registry key that already has subkeys or values.\r\n"},
    {1021, "Cannot create a stable subkey under a volatile parent key.\r\n"},
};

}  // namespace

// Returns the length without the NUL, or 0 with the buffer untouched when the system flag is not
// set, the buffer is null or too small, or the code is not in the table. Other flags are not
// looked at, and the source, language and arguments play no part.
DWORD FormatMessageA(DWORD flags, const void* /*source*/, DWORD messageId, DWORD /*languageId*/, char* buffer,
                     DWORD size, void* /*arguments*/) {
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer) return 0;
  for (const SystemMessage& message : kMessages) {
    if (message.id != messageId) continue;
    // The extra byte is for the NUL. "Access is denied." with its CR LF is 19 characters, so a
    // size of 19 fails, while 20 succeeds and returns 19.
    if (message.text.size() + 1 > size) return 0;  // Windows fails rather than cut a message short
    // The length is known from the view, so the copy does not look for a NUL; the next statement
    // adds it.
    std::memcpy(buffer, message.text.data(), message.text.size());
    buffer[message.text.size()] = '\0';
    return static_cast<DWORD>(message.text.size());
  }
  return 0;
}

}  // namespace win
