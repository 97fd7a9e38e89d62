// tinctoria-formview renders each registered form offscreen to a PNG of the form's size, and
// says which forms it knows when asked for another.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"
#include "scoped_prefix.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramOutcome;

// Width and height from a PNG's header chunk; 0 x 0 for anything else.
std::pair<int, int> PngSize(const std::string& bytes) {
  // A PNG opens with an 8-byte signature, then a 4-byte chunk length, the type IHDR at offset 12,
  // the width at 16 and the height at 20, so 24 bytes are the least that hold both numbers.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  auto word = [&](std::size_t at) {
    int value = 0;
    // PNG numbers are big-endian: 00 00 01 44 gives 1 * 256 + 68 = 324. The cast keeps bytes from
    // 0x80 up from counting as negative where char is signed.
    for (std::size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return {word(16), word(20)};
}

// Runs the program inside a folder of the test's own prefix, so relative picture names land in
// m_work and are read back from there.
class TinctoriaFormview : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(m_work); }
  ProgramOutcome Run(const std::vector<std::string>& arguments) const {
    return test_support::RunProgram(TINCTORIA_FORMVIEW_EXECUTABLE, arguments, m_work);
  }
  // The forms the usage lists.
  std::vector<std::string> ListedForms() const {
    // Without arguments the program prints its usage on standard error, which ends with the forms.
    const std::string err = Run({}).err;
    const std::size_t line = err.find("forms:");
    // The 6 skips "forms:" itself. Without that word the text is empty and no names come back;
    // with it, every word up to the end of the output counts as a form.
    std::istringstream words(err.substr(line == std::string::npos ? err.size() : line + 6));
    std::vector<std::string> names;
    for (std::string name; words >> name;) names.push_back(name);
    return names;
  }

  test_support::ScopedPrefix m_prefix;
  // Built from m_prefix, so it has to stay declared after it.
  fs::path m_work = m_prefix.Folder() / "work";
};

TEST_F(TinctoriaFormview, RendersTheFormsAtTheirDesignSize) {
  struct Case {
    const char* form;
    int width, height;  // the client size in twips, in pixels
  };
  // frmJPEGQF stands here in two spellings with one size: the form is found whatever the case of
  // its name.
  for (const Case& c : {Case{"frmAbout", 324, 279}, Case{"frmJPEGQF", 312, 128}, Case{"frmjpegqf", 312, 128},
                        Case{"frmSaveAs", 356, 176}, Case{"frmWebOpen", 466, 333}}) {
    const ProgramOutcome outcome = Run({c.form, "--png", "form.png"});
    EXPECT_EQ(outcome.status, 0) << c.form << ": " << outcome.err;
    EXPECT_EQ(PngSize(test_support::ReadNativeFile(m_work / "form.png")), std::make_pair(c.width, c.height)) << c.form;
    // Each form is measured on a picture of its own, not on the one the form before it left.
    fs::remove(m_work / "form.png");
  }
}

TEST_F(TinctoriaFormview, EveryListedFormComesUp) {
  const std::vector<std::string> forms = ListedForms();
  // An empty list would let the loop below pass without rendering anything.
  EXPECT_GE(forms.size(), 3u);
  for (const std::string& form : forms) {
    const ProgramOutcome outcome = Run({form, "--png", form + ".png"});
    EXPECT_EQ(outcome.status, 0) << form << ": " << outcome.err;
    const auto [width, height] = PngSize(test_support::ReadNativeFile(m_work / (form + ".png")));
    // PngSize gives 0 x 0 for anything but a PNG, so this also checks the file's kind.
    EXPECT_GT(width, 0) << form;
    EXPECT_GT(height, 0) << form;
  }
}

TEST_F(TinctoriaFormview, WrongArgumentsGiveTheUsageWithTheFormsAndStatusTwo) {
  const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
      {{}, "which form?"},
      {{"frmNone"}, "no form frmNone"},
      {{"frmAbout", "--png"}, "--png needs a file"},
      {{"frmAbout", "--size", "2"}, "unknown option --size"},
      {{"frmAbout", "frmJPEGQF"}, "one form at a time"},
  };
  for (const auto& [arguments, message] : cases) {
    const ProgramOutcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 2) << message;
    // The newline after the message makes it the whole rest of its line, so a longer message would
    // not match.
    EXPECT_NE(outcome.err.find(std::string("tinctoria-formview: ") + message + "\n"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("usage: tinctoria-formview FORM [--png FILE]"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("forms: frmAbout frmImageTinctoria frmJPEGQF"), std::string::npos) << outcome.err;
  }
}

TEST_F(TinctoriaFormview, APictureThatCannotBeWrittenIsStatusOne) {
  // The form is a known one and the arguments are complete; only the folder is missing, which is
  // status 1 and not the 2 of a wrong argument.
  const ProgramOutcome outcome = Run({"frmAbout", "--png", "no/such/folder/about.png"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("tinctoria-formview: cannot write no/such/folder/about.png"), std::string::npos)
      << outcome.err;
}

}  // namespace
