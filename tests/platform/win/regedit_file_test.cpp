/*
 * Checks reading and writing of registry text in regedit's format. WriteRegeditText turns a tree
 * of RegistryNode into REGEDIT4 text; ReadRegeditText fills a tree from ANSI or UTF-16 text, or
 * answers false with a line number and a reason. The helpers keep the cases short: Read parses
 * text that should be good, and ValueAt walks down the keys to one value, so a test can go from
 * text to a single piece of data.
 */
#include "win/regedit_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace std::string_literals;
using win::RegistryNode;

// The size is given because a plain C string would end at its first NUL. It counts the closing NUL
// too where string data has one, as the registry stores it.
std::string Bytes(const char* text, std::size_t size) { return std::string(text, size); }

// What regedit writes: UTF-16 little-endian after a byte-order mark.
std::string Utf16File(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  // Units are copied low byte first and without pairing surrogates, so a test can also write a
  // lone one.
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// A failed read is reported with its line and reason but does not stop the test; the caller then
// works on whatever root holds.
RegistryNode Read(const std::string& text) {
  RegistryNode root;
  win::RegeditError error;
  EXPECT_TRUE(win::ReadRegeditText(text, "HKEY_LOCAL_MACHINE", root, error)) << error.line << ": " << error.what;
  return root;
}

// Throws when a key or value is missing, since a reference cannot be null; googletest reports the
// exception as a failure of that test. The result points into root, which must outlive it.
const win::RegistryValue& ValueAt(const RegistryNode& root, std::initializer_list<const char*> path, const char* name) {
  const RegistryNode* key = &root;
  for (const char* part : path) {
    key = key->FindSubKey(part);
    if (!key) throw std::runtime_error(std::string("no key ") + part);
  }
  const win::RegistryValue* value = key->FindValue(name);
  if (!value) throw std::runtime_error(std::string("no value ") + name);
  return *value;
}

TEST(RegeditFile, WritesWhatRegeditExports) {
  RegistryNode root;
  RegistryNode& key = root.AddSubKey("Software").AddSubKey("Test");
  key.SetValue("", win::REG_SZ, Bytes("default\0", 8));
  key.SetValue("Path", win::REG_SZ, Bytes("C:\\a \"b\"\0", 9));
  key.SetValue("Count", win::REG_DWORD, Bytes("\x0a\0\0\0", 4));
  key.SetValue("Bin", win::REG_BINARY, "\x01\xff");
  key.SetValue("Exp", win::REG_EXPAND_SZ, Bytes("%a%\0", 4));
  key.SetValue("Multi", win::REG_MULTI_SZ, Bytes("a\0b\0\0", 5));
  key.SetValue("Odd", 0x12345, "x");
  // Quoted text is read back with a NUL added, so it suits only strings with a single NUL, at the
  // end, and no line breaks. This value and the next two break that and go out as hex(1), which
  // keeps each byte.
  key.SetValue("NoNul", win::REG_SZ, "abc");
  key.SetValue("Inner", win::REG_SZ, Bytes("a\0b\0", 4));
  key.SetValue("Lines", win::REG_SZ, Bytes("a\r\nb\0", 5));
  key.SetValue("Empty", win::REG_BINARY, "");
  // A dword stands for exactly four bytes, so shorter data of that type is written as hex(4).
  key.SetValue("Short", win::REG_DWORD, "\x01\x02");
  root.AddSubKey("System");

  EXPECT_EQ(win::WriteRegeditText(root, "HKEY_LOCAL_MACHINE"),
            "REGEDIT4\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\Software]\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Test]\r\n"
            "@=\"default\"\r\n"
            "\"Path\"=\"C:\\\\a \\\"b\\\"\"\r\n"
            "\"Count\"=dword:0000000a\r\n"
            "\"Bin\"=hex:01,ff\r\n"
            "\"Exp\"=hex(2):25,61,25,00\r\n"
            "\"Multi\"=hex(7):61,00,62,00,00\r\n"
            "\"Odd\"=hex(12345):78\r\n"
            "\"NoNul\"=hex(1):61,62,63\r\n"
            "\"Inner\"=hex(1):61,00,62,00\r\n"
            "\"Lines\"=hex(1):61,0d,0a,62,00\r\n"
            "\"Empty\"=hex:\r\n"
            "\"Short\"=hex(4):01,02\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\System]\r\n"
            "\r\n");
}

TEST(RegeditFile, LongHexDataContinuesOnIndentedLinesWithin80Columns) {
  RegistryNode root;
  std::string data;
  for (int i = 0; i < 60; ++i) data += static_cast<char>(i);
  root.AddSubKey("K").SetValue("ShellState", win::REG_BINARY, data);
  const std::string text = win::WriteRegeditText(root, "HKEY_LOCAL_MACHINE");
  // The first line has 17 characters before the data and 3 for each byte: 20 bytes and the
  // backslash make 78, and a 21st would make 81. Later lines start with 2 blanks, so 25 bytes make
  // 78 and 26 would again make 81.
  EXPECT_NE(text.find("\"ShellState\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,\\\r\n"
                      "  14,15,16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,\\\r\n"
                      "  2d,2e,2f,30,31,32,33,34,35,36,37,38,39,3a,3b\r\n"),
            std::string::npos)
      << text;

  root.AddSubKey("K").SetValue("A rather long value name for a long binary value", win::REG_BINARY,
                               std::string(5000, '\x7f'));
  const std::string big = win::WriteRegeditText(root, "HKEY_LOCAL_MACHINE");
  std::size_t start = 0;
  // end - start leaves out the CR LF, and end + 2 steps over it.
  for (std::size_t end; (end = big.find("\r\n", start)) != std::string::npos; start = end + 2)
    EXPECT_LE(end - start, 80u);
}

TEST(RegeditFile, EveryKindOfDataSurvivesAWriteAndARead) {
  std::string allBytes;
  for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
  // Some cases are easily confused: a string with no bytes has no NUL either, and a value named @
  // must not come back as the default one. Type 0xFFFFFFFF fills all 8 hex digits the format
  // allows.
  const struct {
    const char* name;
    win::DWORD type;
    std::string data;
  } cases[] = {
      {"All bytes", win::REG_BINARY, allBytes},
      {"Nul inside", win::REG_SZ, Bytes("abc\0def", 7)},
      {"No nul", win::REG_SZ, "abc"},
      {"Empty string", win::REG_SZ, ""},
      {"High \xE9\xFF bytes", win::REG_SZ, Bytes("caf\xE9\0", 5)},
      {"Quote\" and \\ in name", win::REG_SZ, Bytes("\"\\\0", 3)},
      {"", win::REG_SZ, Bytes("default\0", 8)},
      {"@", win::REG_SZ, Bytes("at\0", 3)},
      {"Dword", win::REG_DWORD, Bytes("\x78\x56\x34\x12", 4)},
      {"Long", win::REG_BINARY, std::string(1 << 20, '\xA5')},
      {"Huge type", 0xFFFFFFFF, "z"},
      {"None", win::REG_NONE, ""},
  };
  RegistryNode root;
  // With a "]" inside the name, a reader must not end the key at the first bracket it meets.
  RegistryNode& key = root.AddSubKey("Software").AddSubKey("Odd \xE9 ] name");
  for (const auto& c : cases) key.SetValue(c.name, c.type, c.data);

  const RegistryNode back = Read(win::WriteRegeditText(root, "HKEY_LOCAL_MACHINE"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const win::RegistryValue& value = ValueAt(back, {"Software", "Odd \xE9 ] name"}, c.name);
    EXPECT_EQ(value.name, c.name);
    EXPECT_EQ(value.type, c.type);
    EXPECT_EQ(value.data, c.data);
  }
}

TEST(RegeditFile, ReadsHandWrittenFiles) {
  // LF line ends, a root name in lower case, blanks around the parts and DWORD in capitals with a
  // single digit are all accepted. The backslash after a comma continues the hex data on the next
  // line.
  const RegistryNode root = Read(
      "REGEDIT4\n"
      "; a comment\n"
      "\n"
      "[hkey_local_machine\\Software\\App]  \n"
      "  @ = \"plain\"\n"
      "\"Path\"=\"C:\\Windows\"\n"
      "\"Number\"=DWORD:A\n"
      "\"Data\"=hex: 01, 02,\\\n"
      "    03 ,04\n"
      "\"Typed\"=hex(2):41,00\n"
      "[HKEY_LOCAL_MACHINE\\Software\\App]\n"
      "\"Later\"=\"merged\"\n"
      "\"Path\"=\"last one wins\"\n");
  EXPECT_EQ(ValueAt(root, {"Software", "App"}, "").data, Bytes("plain\0", 6));
  // Both headers name one key, so its values merge and the later Path replaces the earlier;
  // lookups ignore case.
  EXPECT_EQ(ValueAt(root, {"SOFTWARE", "app"}, "path").data, Bytes("last one wins\0", 14));
  EXPECT_EQ(ValueAt(root, {"Software", "App"}, "Number").data, Bytes("\x0a\0\0\0", 4));
  EXPECT_EQ(ValueAt(root, {"Software", "App"}, "Data").data, "\x01\x02\x03\x04");
  EXPECT_EQ(ValueAt(root, {"Software", "App"}, "Typed").type, win::REG_EXPAND_SZ);
  EXPECT_EQ(ValueAt(root, {"Software", "App"}, "Later").data, Bytes("merged\0", 7));

  // A backslash that escapes nothing stands for itself, as a hand-written path means it.
  const RegistryNode paths = Read("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"P\"=\"C:\\Windows\\x\"\r\n");
  // \W and \x are no escapes, so the backslashes stay: 12 characters and the NUL make 13.
  EXPECT_EQ(ValueAt(paths, {"K"}, "P").data, Bytes("C:\\Windows\\x\0", 13));
}

TEST(RegeditFile, ReadsRegeditsUtf16Exports) {
  // Version 5 gives string data written as hex in UTF-16; the registry here holds it as ANSI.
  const RegistryNode export5 =
      Read(Utf16File(u"Windows Registry Editor Version 5.00\r\n"
                     u"\r\n"
                     u"[HKEY_LOCAL_MACHINE\\Software\\Caf\u00E9]\r\n"
                     u"@=\"\u20AC 5\"\r\n"
                     u"\"Path\"=hex(2):25,00,61,00,25,00,00,00\r\n"
                     u"\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
                     u"\"Raw\"=hex(1):e9,00,00,00\r\n"
                     u"\"Bin\"=hex:01,02\r\n"
                     u"\"Count\"=dword:00000010\r\n"));
  // Path's hex holds the four units 0025 0061 0025 0000, which shrink to four bytes. The other
  // string types are converted in the same way, while Bin is raw data and stays as written. The
  // euro sign U+20AC becomes the byte 80 of Windows-1252.
  const struct {
    const char* name;
    win::DWORD type;
    std::string data;
  } cases[] = {
      {"", win::REG_SZ, Bytes("\x80 5\0", 4)},
      {"Path", win::REG_EXPAND_SZ, Bytes("%a%\0", 4)},
      {"Multi", win::REG_MULTI_SZ, Bytes("a\0b\0\0", 5)},
      {"Raw", win::REG_SZ, Bytes("\xE9\0", 2)},
      {"Bin", win::REG_BINARY, "\x01\x02"},
      {"Count", win::REG_DWORD, Bytes("\x10\0\0\0", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const win::RegistryValue& value = ValueAt(export5, {"Software", "Caf\xE9"}, c.name);
    EXPECT_EQ(value.type, c.type);
    EXPECT_EQ(value.data, c.data);
  }

  // A REGEDIT4 file saved as UTF-16 keeps its hex data as the bytes they are.
  const RegistryNode export4 =
      Read(Utf16File(u"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"Path\"=hex(2):25,61,25,00\r\n"));
  // The header line decides how hex string data is read, not the encoding of the file.
  EXPECT_EQ(ValueAt(export4, {"K"}, "Path").data, Bytes("%a%\0", 4));
}

TEST(RegeditFile, NulBytesAndHugeLinesDoNotStopTheReader) {
  const RegistryNode root = Read("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n" + Bytes("\"N\"=\"a\0b\"\r\n", 11) +
                                 "\"Big\"=\"" + std::string(3 << 20, 'x') + "\"\r\n");
  EXPECT_EQ(ValueAt(root, {"K"}, "N").data, Bytes("a\0b\0", 4));
  EXPECT_EQ(ValueAt(root, {"K"}, "Big").data.size(), (3u << 20) + 1);

  RegistryNode junk;
  win::RegeditError error;
  EXPECT_FALSE(win::ReadRegeditText("REGEDIT4\r\n" + std::string(4 << 20, '\xFE'), "HKEY_LOCAL_MACHINE", junk, error));
  EXPECT_EQ(error.line, 2u);
}

TEST(RegeditFile, FaultsNameTheirLine) {
  const std::string head = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n";
  // One character more than a key name may have; the loop below likewise makes 513 levels, one too
  // many.
  const std::string longName(256, 'n');
  std::string deep = "[HKEY_LOCAL_MACHINE";
  for (int i = 0; i < 513; ++i) deep += "\\d";
  const struct {
    std::string text;
    std::size_t line;
    const char* what;
  } cases[] = {
      {"", 1, "the file does not begin with \"REGEDIT4\""},
      {"Windows Registry Editor Version 5.00\r\n", 1, "a version 5 file must be UTF-16 text, as regedit writes it"},
      {"REGEDIT4\r[HKEY_LOCAL_MACHINE\\K]\r", 1,
       "the lines of the file end in CR alone; regedit reads lines that end in CR LF"},
      {"\xEF\xBB\xBFREGEDIT4\r\n", 1,
       "the file is UTF-8 text with a byte-order mark; regedit reads ANSI or UTF-16 text"},
      {"\xFE\xFF\0R\0E"s, 1, "the file is big-endian UTF-16 text; regedit reads little-endian UTF-16 text"},
      {"R\0E\0G\0"s, 1, "the file is UTF-16 text without its byte-order mark"},
      {Utf16File(u"REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\\u4E2D]\r\n"), 3,
       "a character that Windows-1252 cannot hold (U+4E2D)"},
      {Utf16File(u"REGEDIT4\r\n\r\n\xD800[HKEY_LOCAL_MACHINE\\K]\r\n"), 3,
       "a character that Windows-1252 cannot hold (U+D800)"},
      {Utf16File(u"REGEDIT4\r\n") + "x", 2, "the UTF-16 text ends in half a character"},
      {Utf16File(u"Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"a\"=hex(1):3d,d8,00,de\r\n"), 3,
       "string data that is not UTF-16 text Windows-1252 can hold"},
      {Utf16File(u"Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"a\"=hex(2):41,00,42\r\n"), 3,
       "string data that is not UTF-16 text Windows-1252 can hold"},
      {"REGEDIT4\r\n\r\n\"a\"=\"b\"\r\n", 3, "a value before the first key"},
      {"REGEDIT4\r\n[HKEY_CURRENT_USER\\x]\r\n", 2, "a key outside HKEY_LOCAL_MACHINE"},
      {"REGEDIT4\r\n[HKEY_LOCAL_MACHINEX\\x]\r\n", 2, "a key outside HKEY_LOCAL_MACHINE"},
      {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\x\r\n", 2, "a key name without its closing \"]\""},
      {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\a\\\\b]\r\n", 2, "an empty key name"},
      {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\a] junk\r\n", 2, "text after the key name"},
      {"REGEDIT4\r\n[-HKEY_LOCAL_MACHINE\\a]\r\n", 2, "deleting a key is not supported here"},
      {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\" + longName + "]\r\n", 2, "a key name longer than 255 characters"},
      {"REGEDIT4\r\n" + deep + "]\r\n", 2, "keys nested deeper than 512 levels"},
      {head + "\"a\"=\"b\r\n", 4, "a string without its closing quote"},
      {head + "\"a=\\\"b\\\"\r\n", 4, "a value name without its closing quote"},
      {head + "\"a\" \"b\"\r\n", 4, "no \"=\" after the value name"},
      {head + "\"a\"=\"b\" c\r\n", 4, "text after the string"},
      {head + "\"a\"=dword:123456789\r\n", 4, "a dword that is not 1 to 8 hex digits"},
      {head + "\"a\"=dword:xyz\r\n", 4, "a dword that is not 1 to 8 hex digits"},
      {head + "\"a\"=hex:01,zz\r\n", 4, "\"zz\" is not a hex byte"},
      {head + "\"a\"=hex:01,,02\r\n", 4, "\"\" is not a hex byte"},
      {head + "\"a\"=hex(zz):01\r\n", 4, "a hex type that is not 1 to 8 hex digits"},
      {head + "\"a\"=hex;01\r\n", 4, "no \":\" after hex"},
      {head + "\"a\"=hex:01,\\\r\n  02,\\\r\n  0g\r\n", 6, "\"0g\" is not a hex byte"},
      {head + "\"a\"=hex:01,18,1\r\n", 4, "\"1\" is not a hex byte"},
      {head + "\"a\"=hex:01,\\\r\n  1\r\n", 5, "\"1\" is not a hex byte"},
      {head + "\"a\"=hex:012\r\n", 4, "\"012\" is not a hex byte"},
      {head + "\"a\"=hex:01,\\\r\n", 4, "a value that continues past the end of the file"},
      {head + "\"a\"=-\r\n", 4, "deleting a value is not supported here"},
      {head + "\"a\"=text\r\n", 4, "an unknown kind of value"},
      {head + "junk\r\n", 4, "neither a key nor a value"},
  };
  for (const auto& c : cases) {
    // The deep key alone has over 1000 characters, so the trace is cut to keep the output
    // readable.
    SCOPED_TRACE(c.text.substr(0, 120));
    // A new root for each case keeps keys read before one fault out of the next case.
    RegistryNode root;
    win::RegeditError error;
    EXPECT_FALSE(win::ReadRegeditText(c.text, "HKEY_LOCAL_MACHINE", root, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.what, c.what);
  }
}

}  // namespace
