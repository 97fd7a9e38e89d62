#pragma once
// What the help tests arrange: fake programs on PATH that record how they were started.

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "scoped_prefix.h"

namespace help_test {

// Programs named in `names`, first on PATH, each writing its arguments (NUL-separated, its own
// path first) to the record file.
class FakePrograms {
 public:
  FakePrograms(const test_support::ScopedPrefix& prefix, const std::vector<std::string>& names)
      : m_bin(prefix.Folder() / "bin"), m_record(prefix.Folder() / "record") {
    for (const std::string& name : names) {
      test_support::WriteNativeFile(m_bin / name,
                                    "#!/bin/sh\n"
                                    "printf '%s\\0' \"$0\" \"$@\" > \"$TINCTORIA_TEST_RECORD.part\"\n"
                                    "mv \"$TINCTORIA_TEST_RECORD.part\" \"$TINCTORIA_TEST_RECORD\"\n");
      std::filesystem::permissions(m_bin / name, std::filesystem::perms::owner_all);
    }
    m_savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (m_bin.string() + ":/usr/bin:/bin").c_str(), 1);
    ::setenv("TINCTORIA_TEST_RECORD", m_record.c_str(), 1);
  }
  ~FakePrograms() { ::setenv("PATH", m_savedPath.c_str(), 1); }

  const std::filesystem::path& Bin() const { return m_bin; }

  // The arguments of the one program started since the last call; empty when none started
  // within a few seconds.
  std::vector<std::string> TakeRecord(std::chrono::milliseconds patience = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (!std::filesystem::exists(m_record) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!std::filesystem::exists(m_record)) return {};
    const std::string bytes = test_support::ReadNativeFile(m_record);
    std::filesystem::remove(m_record);
    std::vector<std::string> record;
    for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
      record.push_back(bytes.substr(start, end - start));
    }
    return record;
  }

 private:
  std::filesystem::path m_bin;
  std::filesystem::path m_record;
  std::string m_savedPath;
};

}  // namespace help_test
