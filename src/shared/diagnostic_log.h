#pragma once
// The diagnostic log shared by both tools: one line per step, to a daily file or to the debugger
// output, as the logging mode says. Lines go to the file of the tool that set the prefix last.

#include <cstdint>
#include <ctime>
#include <string>

#include "win/os_version.h"
#include "win/vb_error.h"

namespace modSharedCode {

// 0 off, 1 daily file, 2 debugger output; any other value is off.
extern std::int16_t g_LogMode;
// "TT" or "IT": the file-name prefix of the tool that connected or opened its window last.
extern std::string g_LogPrefix;
// The log folder ending in "\", found on the first line written to a file and kept.
extern std::string g_LogPath;

// Writes one line in the current mode. A failure to open or write the file raises win::VbError.
void LogLine(const std::string& message);
// "Error 4C (Path not found) occured while <activity>": a failure a handler caught and goes on
// from. A log that cannot be written is no further failure here.
void LogError(const win::VbError& error, const std::string& activity);

// Whether LogLine writes anywhere (a file, the debugger output or a tap), so that a caller with
// many lines to log builds their text only when someone reads it.
bool IsLogging();

// AppData\Kestrum Software\Glintmark\ (created when missing), or "" when it cannot be found or made.
std::string GetLogPath();

// "1.04", or "1.04.17 " (revision and the empty comments text) when detailed.
std::string GetVersionString(bool detailed);

// One line describing the Windows version, such as "Win2K ver. 5.1 Build: 2600 Service Pack 1".
std::string GetOSInfo();
// The text GetOSInfo gives for a filled version record.
std::string DescribeWindowsVersion(const win::OSVERSIONINFOA& info);

// Where the log takes the local time of a line (its stamp and its file's date). Tests put a fixed
// clock here to cross midnight; null restores the system clock.
using LocalTimeSource = std::tm (*)();
void SetLocalTimeSource(LocalTimeSource source);

// Where a copy of every line goes as it is written, whatever the mode (the session players' --log);
// null: nowhere.
using LogTap = void (*)(const std::string& message);
void SetLogTap(LogTap tap);

}  // namespace modSharedCode
