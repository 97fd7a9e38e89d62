/*
 * Writes time-stamped log lines to a daily file or the debugger, and words the program and Windows
 * versions. LogLine is the centre: on each call it reads the global mode and prefix, and it takes
 * the time from a replaceable clock. The folder is looked up once and then kept, while a changed
 * prefix takes effect with the next line. LogError builds its text and goes through LogLine too,
 * but holds back a failure to write.
 */
#include "shared/diagnostic_log.h"

#include <cstdio>

#include "shared/RegKey.h"
#include "shared/error_report.h"
#include "shared/path_utilities.h"
#include "win/ansi_text.h"
#include "win/debug_output.h"
#include "win/files.h"

namespace modSharedCode {

std::int16_t g_LogMode = 0;
std::string g_LogPrefix;
std::string g_LogPath;

namespace {

constexpr const char* kProductTitle = "Tinctoria";

std::tm SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

LocalTimeSource g_localTime = &SystemLocalTime;
LogTap g_logTap = nullptr;

std::string Format(const char* format, const std::tm& time) {
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, format, &time);
  // strftime returns 0 when the text does not fit, which gives an empty string rather than
  // undefined bytes.
  return std::string(text, length);
}

// The folder `path` + `name` + "\", created when a search does not find it.
std::string Descend(const std::string& path, const char* name) {
  const std::string folder = path + name;
  if (!win::FolderExists(folder)) win::CreateFolder(folder);
  return folder + "\\";
}

}  // namespace

void SetLocalTimeSource(LocalTimeSource source) { g_localTime = source ? source : &SystemLocalTime; }

void SetLogTap(LogTap tap) { g_logTap = tap; }

bool IsLogging() { return g_logTap != nullptr || g_LogMode == 1 || g_LogMode == 2; }

void LogLine(const std::string& message) {
  // The tap comes first, so it gets the line even when the write below raises. Its copy has no
  // time stamp.
  if (g_logTap) g_logTap(message);
  if (g_LogMode == 1) {
    // A failed lookup leaves the path empty, so the next line tries again.
    if (g_LogPath.empty()) g_LogPath = GetLogPath();
    if (g_LogPath.empty()) {
      win::OutputDebugStringA((std::string(kProductTitle) + ": Unable to determine log path").c_str());
      return;
    }
    // One reading of the clock, so that a line stamped after midnight lands in the new day's file.
    const std::tm now = g_localTime();
    // With the prefix "TT" the name is TT, eight digits for year, month and day, then ".log".
    const std::string file = g_LogPath + g_LogPrefix + Format("%Y%m%d", now) + ".log";
    win::AppendAllBytes(file, win::AnsiFromUtf8(Format("%H:%M:%S", now) + " " + message + "\r\n"));
  } else if (g_LogMode == 2) {
    win::OutputDebugStringA((Format("%H:%M:%S", g_localTime()) + " " + message).c_str());
  }
}

void LogError(const win::VbError& error, const std::string& activity) {
  try {
    LogLine(UnexpectedErrorLine({error.Number(), error.Description()}, activity));
  } catch (const win::VbError&) {
    // The caller goes on either way; a log that cannot be written must not stop it.
  }
}

std::string GetLogPath() {
  try {
    RegKey key;
    if (!key.OpenKey(win::HKEY_CURRENT_USER, kShellFoldersKey)) return {};
    std::string appData;
    if (!key.QueryValueEx_SZ("AppData", appData)) return {};
    if (appData.empty() || !(win::FolderExists(appData) || win::FileExists(appData))) return {};
    if (appData.back() != '\\') appData += '\\';
    // The inner call runs first; its result ends in a backslash, so the outer one can append its
    // own name directly.
    return Descend(Descend(appData, "Kestrum Software"), "Glintmark");
  } catch (const std::exception&) {
    return {};
  }
}

std::string GetVersionString(bool detailed) {
  char text[64];
  std::snprintf(text, sizeof text, "%d.%02d", TINCTORIA_VERSION_MAJOR, TINCTORIA_VERSION_MINOR);
  std::string version = text;
  // The product's comments text, which follows the revision, is empty.
  if (detailed) version += "." + std::to_string(TINCTORIA_VERSION_REVISION) + " ";
  return version;
}

std::string DescribeWindowsVersion(const win::OSVERSIONINFOA& info) {
  const std::string major = std::to_string(info.dwMajorVersion);
  const std::string minor = std::to_string(info.dwMinorVersion);
  // The whole fixed field, NUL padding included: the cut at the first NUL below ends the text.
  const std::string servicePack = win::Utf8FromAnsi(std::string_view(info.szCSDVersion, sizeof info.szCSDVersion));
  std::string text;
  if (info.dwPlatformId == win::VER_PLATFORM_WIN32_NT) {
    // NT versions from 5 up are all called Win2K, 5.1 included; 4.0 gives WinNT.
    text = (info.dwMajorVersion < 5 ? "WinNT ver. " : "Win2K ver. ") + major + "." + minor +
           " Build: " + std::to_string(info.dwBuildNumber) + " " + servicePack;
  } else if (info.dwPlatformId == win::VER_PLATFORM_WIN32_WINDOWS) {
    // The Windows 95 family repeats the major and minor version in the upper half of the build
    // number: 0x040A08AE is masked to 0x08AE and shown as 2222.
    text = (info.dwMinorVersion != 0 ? "Win98 ver. " : "Win95 ver. ") + major + "." + minor + " " +
           std::to_string(info.dwBuildNumber & 0xFFFFu) + " " + servicePack;
  }
  const std::size_t first = text.find_first_not_of(' ');
  // A NUL is not a blank, so the trim stops at the padding: without a service pack, the blank
  // after the build number stays in the result. An unknown platform has left the text empty and
  // gives "".
  text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  return text.substr(0, text.find('\0'));
}

std::string GetOSInfo() {
  win::OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!win::GetVersionExA(&info)) return {};
  return DescribeWindowsVersion(info);
}

}  // namespace modSharedCode
