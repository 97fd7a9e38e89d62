#include <gtest/gtest.h>

#include <string>

#include "win/registry.h"

namespace {
using win::DWORD;

std::string Message(DWORD id, DWORD size = 2048, DWORD flags = win::FORMAT_MESSAGE_FROM_SYSTEM) {
  // The filler is no NUL, so the check of buffer[length] below shows that the call itself wrote
  // the terminator. The returned length does not count it.
  std::string buffer(size, '#');
  const DWORD length = win::FormatMessageA(flags, nullptr, id, 0, buffer.data(), size, nullptr);
  if (length == 0) return "<none>";
  EXPECT_EQ(buffer[length], '\0');
  return buffer.substr(0, length);
}

TEST(RegistryMessages, SystemTextsOfTheRegistryCodes) {
  const struct {
    DWORD id;
    const char* text;
  } cases[] = {
      {0, "The operation completed successfully.\r\n"},
      {2, "The system cannot find the file specified.\r\n"},
      {5, "Access is denied.\r\n"},
      {6, "The handle is invalid.\r\n"},
      {14, "Not enough storage is available to complete this operation.\r\n"},
      {87, "The parameter is incorrect.\r\n"},
      {161, "The specified path is invalid.\r\n"},
      {234, "More data is available.\r\n"},
      {259, "No more data is available.\r\n"},
      {998, "Invalid access to memory location.\r\n"},
      {1009, "The configuration registry database is corrupt.\r\n"},
      {1010, "The configuration registry key is invalid.\r\n"},
      {1011, "The configuration registry key could not be opened.\r\n"},
      {1012, "The configuration registry key could not be read.\r\n"},
      {1013, "The configuration registry key could not be written.\r\n"},
      {1018, "Illegal operation attempted on a registry key that has been marked for deletion.\r\n"},
      {1021, "Cannot create a stable subkey under a volatile parent key.\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Message(c.id), c.text);
    // None of these texts has an insert, so ignoring inserts must change nothing.
    EXPECT_EQ(Message(c.id, 2048, win::FORMAT_MESSAGE_FROM_SYSTEM | win::FORMAT_MESSAGE_IGNORE_INSERTS), c.text);
  }
}

TEST(RegistryMessages, EveryRegistryCodeHasItsText) {
  for (DWORD id = 1009; id <= 1021; ++id) EXPECT_NE(Message(id), "<none>") << id;
}

TEST(RegistryMessages, UnknownCodesTooSmallBuffersAndOtherSourcesGiveNothing) {
  EXPECT_EQ(Message(31337), "<none>");
  const std::string text = "Access is denied.\r\n";
  // The text is 19 bytes long: a size of 19 fails, 20 succeeds.
  EXPECT_EQ(Message(5, static_cast<DWORD>(text.size())), "<none>");  // no room for the NUL
  EXPECT_EQ(Message(5, static_cast<DWORD>(text.size() + 1)), text);
  EXPECT_EQ(Message(5, 2048, 0), "<none>");
  // Called directly because Message hands over a real buffer.
  EXPECT_EQ(win::FormatMessageA(win::FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 5, 0, nullptr, 100, nullptr), 0u);
}

}  // namespace
