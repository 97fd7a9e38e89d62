#pragma once
// A test of the programs over a ready prefix, as tinctoria-setup makes it from the sample themes,
// with a temporary folder of its own on drive C (TMP) and a working folder for the files a run
// reads and writes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "run_program.h"
#include "scoped_prefix.h"

class ReadyPrefixTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(m_work);
    std::filesystem::create_directories(m_prefix.DriveC() / "tmp");
    ::setenv("TMP", "C:\\tmp", 1);
    const test_support::ProgramOutcome setup =
        test_support::RunProgram(TINCTORIA_SETUP_EXECUTABLE,
                                 {"--samples", TINCTORIA_SAMPLES_FOLDER, "--colorizer", TINCTORIA_COLORIZER}, m_work);
    ASSERT_EQ(setup.status, 0) << setup.err;
  }
  void TearDown() override { ::unsetenv("TMP"); }

  test_support::ScopedPrefix m_prefix;
  std::filesystem::path m_work = m_prefix.Folder() / "work";
};
