// The regsvr program, run as a user runs it.

#include <gtest/gtest.h>

#include "com/create_object.h"
#include "com/guid.h"
#include "run_program.h"
#include "scoped_prefix.h"
#include "test_server_library.h"
#include "test_widget.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace {

using test_support::ProgramOutcome;

// Each test starts regsvr as a process of its own in a scoped prefix and checks its exit status
// and both output streams. Success gives 0 and lists the library with its class, a failed
// registration gives 1 and a reason, and a wrong command line gives 2 and the usage. The
// registration test also creates the object in the test process, which finds it through the
// registry the two processes share.
class RegsvrTest : public ::testing::Test {
 protected:
  ProgramOutcome Run(const std::vector<std::string>& arguments) {
    return test_support::RunProgram(REGSVR_PATH, arguments, m_prefix.Folder());
  }

  test_support::ScopedPrefix m_prefix;
  const std::string m_server = test_server::ServerPath();
  // Whole outputs are compared with this line, so the test server must go on registering exactly
  // this one class.
  const std::string m_classLine =
      "  " + com::FormatGuid(test_server::CLSID_TestWidget) + " " + test_server::kProgId + "\n";
};

TEST_F(RegsvrTest, RegistersAndUnregistersALibrary) {
  const ProgramOutcome registered = Run({m_server});
  EXPECT_EQ(registered.status, 0) << registered.err;
  EXPECT_EQ(registered.out, "Registered " + m_server + "\n" + m_classLine);
  EXPECT_EQ(registered.err, "");
  // Creating the widget here proves that the child's registration reached the registry; a new
  // widget's total is 0.
  EXPECT_EQ(com::CreateObjectAs<test_server::ITestWidget>(test_server::kProgId)->Total(), 0);

  const ProgramOutcome unregistered = Run({"-u", m_server});
  EXPECT_EQ(unregistered.status, 0) << unregistered.err;
  EXPECT_EQ(unregistered.out, "Unregistered " + m_server + "\n" + m_classLine);
  // After unregistering, the same ProgID must no longer lead to a class.
  EXPECT_THROW(com::CreateObject(test_server::kProgId), win::VbError);
}

TEST_F(RegsvrTest, TakesTheLibraryAsAWindowsPath) {
  const std::string windowsPath = win::WindowsPath(m_server);
  const ProgramOutcome registered = Run({windowsPath});
  EXPECT_EQ(registered.status, 0) << registered.err;
  // The message repeats the path as it was given, not its native form.
  EXPECT_EQ(registered.out, "Registered " + windowsPath + "\n" + m_classLine);
}

TEST_F(RegsvrTest, BadArgumentsExitWithUsage) {
  // A repeated -u, a second library and an empty name are errors of usage too, and --help has no
  // meaning of its own: it also exits with 2.
  const std::vector<std::vector<std::string>> cases = {
      {}, {"-u"}, {"-x", "lib.so"}, {"--help"}, {"-u", "-u", "lib.so"}, {"a.so", "b.so"}, {""},
  };
  for (const std::vector<std::string>& arguments : cases) {
    const ProgramOutcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 2) << ::testing::PrintToString(arguments);
    EXPECT_EQ(outcome.err, "usage: regsvr [-u] LIBRARY\n");
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(RegsvrTest, FailuresExitWithTheReason) {
  const std::string missing = (m_prefix.Folder() / "missing.so").string();
  const std::string notElf = (m_prefix.Folder() / "notes.so").string();
  // This file exists but cannot be loaded, which must be told apart from a file that is missing.
  test_support::WriteNativeFile(notElf, "not a library\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string reasonPart;
  };
  const Case cases[] = {
      {{missing}, "no such library file"},
      {{"-u", missing}, "no such library file"},
      {{notElf}, "does not load"},
      {{test_server::NoEntryLibraryPath()}, "exports no DllRegisterServer"},
      {{"-u", test_server::NoEntryLibraryPath()}, "exports no DllUnregisterServer"},
  };
  for (const Case& c : cases) {
    const ProgramOutcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // of the message.
    EXPECT_EQ(outcome.err.rfind("regsvr: ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find(c.reasonPart), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(RegsvrTest, AnUnreadableRegistryFailsAndStaysUntouched) {
  const auto registry = m_prefix.Folder() / "system.reg";
  test_support::WriteNativeFile(registry, "garbage, not REGEDIT4\n");
  const ProgramOutcome outcome = Run({m_server});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("DllRegisterServer in " + m_server + " failed: 0x800703F1"), std::string::npos)
      << outcome.err;
  // The bytes are compared after the failure because a registry that could not be read must not be
  // replaced by a new one.
  EXPECT_EQ(test_support::ReadNativeFile(registry), "garbage, not REGEDIT4\n");
}

}  // namespace
