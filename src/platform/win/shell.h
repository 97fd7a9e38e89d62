#pragma once
// ShellExecuteA and WinExec over posix_spawn. Every target, link and argument reaches the child
// as one element of its argument vector: no shell ever parses a path or a link. Documents,
// folders and links are handed to the desktop's opener, `xdg-open` found on PATH. Children are
// reaped by a detached waiter. There are no windows here, so the show mode is accepted and unused.
// Strings are UTF-8; paths are Windows paths over the prefix.

#include <cstdint>

namespace win {

inline constexpr int SW_SHOWNORMAL = 1;

// ShellExecuteA's failures (a result of 32 or less).
inline constexpr std::intptr_t SE_ERR_FNF = 2;
inline constexpr std::intptr_t SE_ERR_PNF = 3;
inline constexpr std::intptr_t SE_ERR_ACCESSDENIED = 5;
inline constexpr std::intptr_t SE_ERR_OOM = 8;
inline constexpr std::intptr_t ERROR_BAD_FORMAT = 11;
inline constexpr std::intptr_t SE_ERR_NOASSOC = 31;

// Verb "open" (or none): a link (http:, https:, mailto:, file:), a folder or a document goes to
// the opener as its one argument; an executable file runs with `parameters` split by the Windows
// command-line rules. A relative file is taken in `directory` when one is given; the child runs
// there. Any other verb has no association. Above 32 on success.
std::intptr_t ShellExecuteA(const void* owner, const char* verb, const char* file, const char* parameters,
                            const char* directory, int showCmd);

// Runs the program named first on the command line: a Windows path, or a bare name found on PATH.
// Above 31 on success; 2 file not found, 3 path not found, 11 not a program, 0 out of resources.
std::uint32_t WinExec(const char* commandLine, int showCmd);

}  // namespace win
