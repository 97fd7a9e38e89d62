// tinctoria image edit, as a script meets it: the window played from a script, what came up
// printed, the files it saved, and the exit status 0, 1, 2 or 3.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "image_fixtures.h"
#include "run_program.h"
#include "scoped_prefix.h"

namespace {

namespace fs = std::filesystem;

// Plays the image window from scripts, and from the options of image recolour, then checks the
// exit status, the printed transcript and the saved files. The fixture lays out a work folder, a
// folder served as the web and a private TMPDIR, which the child inherits, so anything a run
// forgets to remove can be seen there. Play writes the script to a file and runs image edit with
// it; the recolour tests call the program directly and often compare their file with one the
// window saved. The About box appears at the first opening in a prefix, so the first script of a
// test usually begins with ok and later ones do without it.
std::string Text(const image_fixtures::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class TinctoriaImageVerb : public testing::Test {
 protected:
  // The environment is set before any run because child processes take it over when they start.
  // logo.gif and a.gif begin with the same bytes, one on disk and one in the web folder.
  void SetUp() override {
    fs::create_directories(m_work);
    fs::create_directories(m_nativeTemp);
    ::setenv("TMPDIR", m_nativeTemp.c_str(), 1);
    test_support::WriteNativeFile(m_work / "logo.gif", Text(image_fixtures::MakeGif({})));
    test_support::WriteNativeFile(m_web / "images" / "a.gif", Text(image_fixtures::MakeGif({})));
  }
  // The environment belongs to the whole test process, so the variable is removed before the next
  // test.
  void TearDown() override { ::unsetenv("TMPDIR"); }

  // Plays `script` (written to a file) with the other arguments.
  test_support::ProgramOutcome Play(const std::string& script, std::vector<std::string> arguments) const {
    // The name is fixed, so a second Play in the same test replaces the first script.
    test_support::WriteNativeFile(m_work / "script.txt", script);
    // Builds image edit, then the caller's arguments, then --script script.txt, whose name is
    // found because the work folder is the child's current folder.
    arguments.insert(arguments.begin(), {"image", "edit"});
    arguments.insert(arguments.end(), {"--script", "script.txt"});
    return test_support::RunProgram(TINCTORIA_EXECUTABLE, arguments, m_work);
  }
  std::string Read(const fs::path& path) const { return test_support::ReadNativeFile(path); }
  bool NothingLeftInTheTemporaryFolder() const { return fs::is_empty(m_nativeTemp); }

  // Stands before the three paths because their initialisers use its folder, and members are
  // initialised in the order they are declared.
  test_support::ScopedPrefix m_prefix;
  fs::path m_work = m_prefix.Folder() / "work";
  fs::path m_web = m_prefix.Folder() / "web";
  fs::path m_nativeTemp = m_prefix.Folder() / "native-tmp";
};

TEST_F(TinctoriaImageVerb, ADiskImageIsRecolouredAndSavedUnderANewName) {
  const fs::path saved = m_work / "red.gif";
  // ok closes the About box. The two state lines surround the hue change, so the transcript must
  // show 0 changes and then 1. save-as gets a full path, and since red.gif does not exist yet no
  // question comes up.
  const auto outcome = Play("# the splash\nok\nstate\nhue 120\nstate\nsave-as " + saved.string() + "\n",
                            {(m_work / "logo.gif").string()});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("window \"Tinctoria\" (frmAbout)"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("state\n  caption: Image Tinctoria - logo.gif (4x4)\n  source: disk\n"), std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("  changes: 0\n"), std::string::npos);
  EXPECT_NE(outcome.out.find("  changes: 1\n  picture: 4x4\n"), std::string::npos);
  ASSERT_TRUE(fs::exists(saved));
  // The saved picture must differ from its source; an unchanged copy under the new name would pass
  // the check for existence alone.
  EXPECT_NE(Read(saved), Read(m_work / "logo.gif"));
  EXPECT_TRUE(NothingLeftInTheTemporaryFolder());
}

TEST_F(TinctoriaImageVerb, AWebImageIsOpenedThroughTheWebDialogAndSavedBack) {
  const std::string before = Read(m_web / "images" / "a.gif");
  // open brings up the web dialog, and the lines up to the second ok belong to it: the folder, the
  // view and the file. save then asks about replacing the file, and the last line answers that
  // question.
  const auto outcome = Play("ok\nopen\nfolder images\nview list\nfile a.gif\nok\nhue 60\nsave\nanswer yes\n",
                            {"--web", m_web.string(), "--log"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("window \"Open\" (frmWebOpen)"), std::string::npos) << outcome.out;
  EXPECT_NE(
      outcome.out.find("  | Are you sure you want to replace the current file ?\n  buttons: Yes, No\n  answer: yes"),
      std::string::npos)
      << outcome.out;
  // The log goes to standard error, so the transcript on standard output stays as it is without
  // --log.
  EXPECT_NE(outcome.err.find("Saving web image..."), std::string::npos) << "the log on standard error";
  EXPECT_NE(Read(m_web / "images" / "a.gif"), before);
}

TEST_F(TinctoriaImageVerb, OpenWebPicksTheAddressAndSaveAsRefusesAnotherType) {
  // The refusal comes in a message box, which answer ok closes. The change of hue is still unsaved
  // after it, so close asks about saving, and answer no drops the change.
  const auto outcome =
      Play("ok\nopen-web images/a.gif\nhue 30\nsave-as images/a.jpg\nanswer ok\nstate\nclose\nanswer no\n",
           {"--web", m_web.string()});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("  | Source and destination file types do not match.\n"), std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("  source: web\n"), std::string::npos);
  EXPECT_NE(outcome.out.find("  | The image has been modified. Do you want to save the changes ?\n"),
            std::string::npos);
  // The refused name must not exist, not even as an empty file.
  EXPECT_FALSE(fs::exists(m_web / "images" / "a.jpg"));
}

TEST_F(TinctoriaImageVerb, TheWebDialogMakesAndNamesANewFolderAndTakesItsOwnLinesOnly) {
  // The new folder is given its name in the same step, so images must hold Photos and no
  // New_Folder. cancel then leaves the window without a picture, which state shows as source:
  // none, yet the folder stays.
  const auto outcome = Play("ok\nopen\nfolder images\nnew-folder Photos\nview report\nfilter 2\ncancel\nstate\n",
                            {"--web", m_web.string()});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(fs::is_directory(m_web / "images" / "Photos"));
  EXPECT_FALSE(fs::exists(m_web / "images" / "New_Folder"));
  EXPECT_NE(outcome.out.find("  source: none\n"), std::string::npos) << outcome.out;

  // folder is a line for the web dialog. Here no dialog is open, so the line finds nothing to
  // answer and the run ends with 3.
  const auto elsewhere = Play("folder images\n", {"--web", m_web.string()});
  EXPECT_EQ(elsewhere.status, 3);
  EXPECT_NE(elsewhere.err.find("answers nothing"), std::string::npos) << elsewhere.err;
  // With the dialog open the line is accepted, but the folder it names does not exist in the web;
  // that too is status 3 and not a mistake in the script.
  const auto missing = Play("open\nfolder nowhere\n", {"--web", m_web.string()});
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.err.find("the web has no folder \"nowhere\""), std::string::npos) << missing.err;
}

TEST_F(TinctoriaImageVerb, ADragHeldMovesOnlyTheBandAndAClosedWindowTakesNoMore) {
  // A drag that is held counts as no change yet, so state still reports 0 although a hue of 90 is
  // shown on the way.
  const auto held = Play("ok\ndrag hue 90\nstate\n", {(m_work / "logo.gif").string()});
  EXPECT_EQ(held.status, 0) << held.err;
  EXPECT_NE(held.out.find("  changes: 0\n"), std::string::npos) << held.out;
  // The About box comes up at the first opening only.
  const auto closed = Play("close\nhue 10\n", {(m_work / "logo.gif").string()});
  EXPECT_EQ(closed.status, 2);
  EXPECT_NE(closed.err.find("line 2 (\"hue 10\"): the window is closed"), std::string::npos) << closed.err;
  // A value outside the range is a mistake in the script, so it gives 2 like the line after close,
  // not the 3 of an unanswered question.
  const auto range = Play("hue 200\n", {});
  EXPECT_EQ(range.status, 2);
  EXPECT_NE(range.err.find("hue goes from -180 to 180"), std::string::npos) << range.err;
}

// Save As onto a file that exists asks first, through the disk dialog or the web dialog's
// Explorer button: Yes replaces it, No leaves it and the window with its changes.
TEST_F(TinctoriaImageVerb, SaveAsOverAFileThatExistsAsksBeforeItReplacesIt) {
  const fs::path existing = m_work / "kept.gif";
  // A GIF of the older 87a kind, so its bytes differ from the picture being saved and a
  // replacement can be told from a file left alone.
  const std::string before = Text(image_fixtures::MakeGif({.is89a = false}));
  // The title, icon, both lines and the buttons are matched in one piece, so their order is
  // checked as well.
  const std::string question =
      "message box \"Save As\" exclamation\n  | kept.gif already exists.\n  | Do you want to replace it?\n"
      "  buttons: Yes, No\n";
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string script;
    int status;
    bool replaced;
  };
  // After answer no the window still has its change, so those scripts go on with close and a
  // second answer no to get out. The unanswered case stops at the question and ends with 3.
  const std::vector<Case> cases = {
      {"disk, no",
       {(m_work / "logo.gif").string()},
       "hue 120\nsave-as " + existing.string() + "\nanswer no\nstate\nclose\nanswer no\n",
       0,
       false},
      {"disk, yes",
       {(m_work / "logo.gif").string()},
       "hue 120\nsave-as " + existing.string() + "\nanswer yes\n",
       0,
       true},
      {"disk, unanswered", {(m_work / "logo.gif").string()}, "hue 120\nsave-as " + existing.string() + "\n", 3, false},
      {"web, no",
       {"--web", m_web.string()},
       "open-web images/a.gif\nhue 30\nsave-as " + existing.string() + "\nanswer no\nstate\nclose\nanswer no\n",
       0,
       false},
  };
  // Uses up the first opening, so none of the scripts above has to begin with ok.
  ASSERT_EQ(Play("ok\nclose\n", {}).status, 0) << "the About box of the first opening";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written again for each case, because the one answered yes replaces it.
    test_support::WriteNativeFile(existing, before);
    const auto outcome = Play(c.script, c.arguments);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_NE(outcome.out.find(question), std::string::npos) << outcome.out;
    EXPECT_EQ(Read(existing) != before, c.replaced);
    // Of the cases that keep the file, those ending with 0 ran a state line after the refusal, and
    // it must still show 1 change. The unanswered one ended before it could print a state.
    if (c.status == 0 && !c.replaced) {
      EXPECT_NE(outcome.out.find("  changes: 1\n"), std::string::npos) << outcome.out;
    }
  }
}

TEST_F(TinctoriaImageVerb, ABadLineStopsTheRunBeforeAnythingRuns) {
  const fs::path saved = m_work / "red.gif";
  // The mistake is in the last line, after a save-as that would have worked. Had the lines been
  // run as they were read, red.gif would exist and the transcript would not be empty.
  const auto outcome = Play("ok\nsave-as " + saved.string() + "\nhue ninety\n", {(m_work / "logo.gif").string()});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.err.find("line 3 (\"hue ninety\")"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_FALSE(fs::exists(saved));
}

TEST_F(TinctoriaImageVerb, SomethingUnansweredOrAnAnswerForNothingIsStatusThree) {
  // In the first script hue 40 leaves a change, save asks whether to replace the file, and the
  // script ends with the question open. Whatever the reason for the 3, the temporary folder must
  // be empty afterwards.
  for (const char* script : {"ok\nhue 40\nsave\n", "ok\nstate\nanswer yes\n", "ok\nopen-disk /no/such/picture.gif\n"}) {
    const auto outcome = Play(script, {(m_work / "logo.gif").string()});
    EXPECT_EQ(outcome.status, 3) << script << outcome.err;
    EXPECT_TRUE(NothingLeftInTheTemporaryFolder()) << script;
  }
}

TEST_F(TinctoriaImageVerb, ArgumentsThatCannotWorkAreTold) {
  // A missing action, an unknown option and an option without its value are mistakes in the
  // command line and give 2. The last command is well formed but names a file that is not there,
  // which gives 1.
  EXPECT_EQ(test_support::RunProgram(TINCTORIA_EXECUTABLE, {"image"}, m_work).status, 2);
  EXPECT_EQ(test_support::RunProgram(TINCTORIA_EXECUTABLE, {"image", "edit", "--frobnicate"}, m_work).status, 2);
  EXPECT_EQ(test_support::RunProgram(TINCTORIA_EXECUTABLE, {"image", "edit", "--script"}, m_work).status, 2);
  const auto missing = test_support::RunProgram(TINCTORIA_EXECUTABLE, {"image", "edit", "nothing.gif"}, m_work);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("nothing.gif is not a file"), std::string::npos) << missing.err;
}

TEST_F(TinctoriaImageVerb, WithoutAScriptOrADisplayItSaysSoAndEnds) {
  // Any of these could lead the window toolkit to a display or choose a platform for it, so all
  // three are taken away from the child.
  const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  std::vector<std::pair<std::string, std::string>> kept;
  for (const char* name : names) {
    // getenv gives null for a variable that is not set, and only the ones that were set are put
    // back. The value is copied into a string because the pointer need not stay valid after
    // unsetenv.
    if (const char* value = std::getenv(name)) kept.emplace_back(name, value);
    ::unsetenv(name);
  }
  const auto outcome = test_support::RunProgram(TINCTORIA_EXECUTABLE, {"image", "edit"}, m_work);
  // Put back before the checks, so a failing one cannot leave the later tests without a display.
  for (const auto& [name, value] : kept) ::setenv(name.c_str(), value.c_str(), 1);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("display"), std::string::npos) << outcome.err;
  EXPECT_TRUE(NothingLeftInTheTemporaryFolder());
}

// tinctoria image recolour: the same window played from the options.
TEST_F(TinctoriaImageVerb, RecolourSavesWhatTheWindowSavesForTheSameActions) {
  // Makes the reference file through the window. The actions come in the order of the options used
  // below, saturation 80 before hue 120.
  const auto played = Play("ok\ndrag saturation 80\nhue 120\nsave-as window.gif\n", {(m_work / "logo.gif").string()});
  ASSERT_EQ(played.status, 0) << played.err;
  const auto recoloured = test_support::RunProgram(
      TINCTORIA_EXECUTABLE,
      {"image", "recolour", "logo.gif", "--saturation", "80", "--hue", "120", "--save-as", "verb.gif"}, m_work);
  ASSERT_EQ(recoloured.status, 0) << recoloured.err;
  EXPECT_EQ(recoloured.out, "recolouring logo.gif\nsaved verb.gif\n");
  EXPECT_EQ(Read(m_work / "verb.gif"), Read(m_work / "window.gif"));
  // Guards against both routes agreeing only because neither changed the picture.
  EXPECT_NE(Read(m_work / "verb.gif"), Read(m_work / "logo.gif"));

  // Over the source only with --yes; the refusal writes nothing.
  const std::string before = Read(m_work / "logo.gif");
  // --save without --yes leaves the question about replacing the source open, hence status 3.
  // --quiet silences the progress lines but not that question.
  const auto refused = test_support::RunProgram(
      TINCTORIA_EXECUTABLE,
      {"image", "recolour", "logo.gif", "--saturation", "80", "--hue", "120", "--save", "--quiet"}, m_work);
  EXPECT_EQ(refused.status, 3) << refused.err;
  // The question alone: the user wrote no script to be told about.
  EXPECT_EQ(refused.err,
            "tinctoria: a question the options do not answer:\nAre you sure you want to replace the current file ?\n");
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(Read(m_work / "logo.gif"), before);
  const auto saved = test_support::RunProgram(
      TINCTORIA_EXECUTABLE,
      {"image", "recolour", "logo.gif", "--saturation", "80", "--hue", "120", "--save", "--yes", "--quiet"}, m_work);
  ASSERT_EQ(saved.status, 0) << saved.err;
  // The source still had its original bytes after the refusal, so recolouring it once gives the
  // reference picture again. Had the refused run written anything, this one would have started
  // from a changed picture.
  EXPECT_EQ(Read(m_work / "logo.gif"), Read(m_work / "window.gif"));
  EXPECT_TRUE(NothingLeftInTheTemporaryFolder());
}

TEST_F(TinctoriaImageVerb, RecolourSavesAsAPathOfAnyFolderAndOverAFileOnlyWithYes) {
  const auto played = Play("ok\nhue 120\nsave-as window.gif\n", {(m_work / "logo.gif").string()});
  ASSERT_EQ(played.status, 0) << played.err;
  fs::create_directories(m_work / "out");
  // The destination is a relative path into another folder than the source's, and its name differs
  // from logo.gif in case as well.
  const auto into = test_support::RunProgram(
      TINCTORIA_EXECUTABLE, {"image", "recolour", "logo.gif", "--hue", "120", "--save-as", "out/Logo.gif"}, m_work);
  ASSERT_EQ(into.status, 0) << into.err;
  EXPECT_EQ(Read(m_work / "out" / "Logo.gif"), Read(m_work / "window.gif"));

  // A name that differs only in case is another file, not the one beside it.
  const auto again = test_support::RunProgram(
      TINCTORIA_EXECUTABLE, {"image", "recolour", "logo.gif", "--hue", "60", "--save-as", "out/LOGO.GIF"}, m_work);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Read(m_work / "out" / "Logo.gif"), Read(m_work / "window.gif"));
  EXPECT_TRUE(fs::exists(m_work / "out" / "LOGO.GIF"));

  // The source is its own destination here, and --yes answers the question about the existing
  // file. Back at hue 120, the result must equal the window's file.
  const auto over = test_support::RunProgram(
      TINCTORIA_EXECUTABLE, {"image", "recolour", "logo.gif", "--hue", "120", "--save-as", "logo.gif", "--yes"},
      m_work);
  ASSERT_EQ(over.status, 0) << over.err;
  EXPECT_EQ(Read(m_work / "logo.gif"), Read(m_work / "window.gif"));
  EXPECT_TRUE(NothingLeftInTheTemporaryFolder());
}

// A file made at DEST after the run found none there is someone else's: the save does not replace
// it, whether the file dialog finds it (its question, status 3) or only the write does (status 1).
TEST_F(TinctoriaImageVerb, RecolourKeepsADestinationMadeWhileItRuns) {
  // Large enough that recolouring it leaves time to make the file once the window has opened it.
  test_support::WriteNativeFile(m_work / "photo.jpg", Text(image_fixtures::MakeJpeg({.width = 4000, .height = 3000})));
  const fs::path destination = m_work / "out.jpg";
  // Started without waiting for its end, because the test has to act while it is running.
  test_support::StartedProgram run(TINCTORIA_EXECUTABLE,
                                   {"image", "recolour", "photo.jpg", "--hue", "30", "--save-as", "out.jpg"}, m_work);
  // The window's copy of the image, in the run's temporary folder, comes after the run looked at DEST.
  const auto opened = [&] {
    // The run may add and remove entries while this walks the tree. With an error code a vanished
    // entry ends the walk instead of throwing, and the caller simply tries again.
    std::error_code ec;
    for (fs::recursive_directory_iterator entry(m_nativeTemp, ec), end; !ec && entry != end; entry.increment(ec))
      if (entry->path().extension() == ".jpg") return true;
    return false;
  };
  // At most 60 seconds of waiting. If the copy never appears the test goes on, and the checks
  // below decide.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!opened() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // O_EXCL makes the open fail when the file already exists, so a run that finished too early
  // stops the test here instead of having its own result overwritten.
  const int made = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(made, 0) << "the run saved before the file could be made";
  ASSERT_EQ(::write(made, "someone else's", 14), 14);
  ::close(made);
  const int raw = run.Finish();
  ASSERT_TRUE(WIFEXITED(raw)) << raw;
  const int status = WEXITSTATUS(raw);
  // Both endings are right, since it depends on timing whether the file dialog or the final write
  // comes upon the new file first.
  EXPECT_TRUE(status == 3 || status == 1) << status << "\n" << run.Err();
  if (status == 3) {
    EXPECT_NE(run.Err().find("out.jpg already exists.\nDo you want to replace it?"), std::string::npos) << run.Err();
  }
  // The text is 14 bytes long, so 32 covers it whole and also catches anything added after it,
  // while a picture written over it does not flood the failure message.
  EXPECT_EQ(Read(destination).substr(0, 32), "someone else's") << "replaced";
  EXPECT_TRUE(NothingLeftInTheTemporaryFolder());
}

// One refusal: the arguments after image recolour, the status, and a piece of the message. name
// becomes the last part of the test's name.
struct ImageRecolourRefusal {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  const char* says;
};

// Takes the folders and helpers from the fixture above and adds the parameter, so each refusal
// runs in a fresh prefix.
class TinctoriaImageRecolourRefusal : public TinctoriaImageVerb,
                                      public testing::WithParamInterface<ImageRecolourRefusal> {};

TEST_P(TinctoriaImageRecolourRefusal, EndsWithItsStatusAndWritesNothing) {
  const ImageRecolourRefusal& c = GetParam();
  std::vector<std::string> arguments = {"image", "recolour"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const auto outcome = test_support::RunProgram(TINCTORIA_EXECUTABLE, arguments, m_work);
  EXPECT_EQ(outcome.status, c.status) << outcome.err;
  EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
  // These are the destinations that the cases name, checked for every case alike. nowhere is the
  // folder one of them saves into, and it must not be made along the way.
  EXPECT_FALSE(fs::exists(m_work / "out.jpg"));
  EXPECT_FALSE(fs::exists(m_work / "out.gif"));
  EXPECT_FALSE(fs::exists(m_work / "nowhere"));
  // The fixture's GIF is built again from the same settings and compared, so the source must be
  // untouched, also in the case that names it as the destination.
  EXPECT_EQ(Read(m_work / "logo.gif"), Text(image_fixtures::MakeGif({})));
  EXPECT_TRUE(NothingLeftInTheTemporaryFolder());
}

// The cases cover the three failing statuses: 1 for something that failed, 2 for options that make
// no sense, 3 for a question left open. The names have to be unique and made of letters and
// digits, because the function at the end hands them to the test framework.
INSTANTIATE_TEST_SUITE_P(
    Cases, TinctoriaImageRecolourRefusal,
    testing::Values(
        // The window's refusal and its failure to save are reports of failures, not questions.
        ImageRecolourRefusal{"TypeChange",
                             {"logo.gif", "--hue", "30", "--save-as", "out.jpg"},
                             1,
                             "tinctoria: Source and destination file types do not match.\n"},
        ImageRecolourRefusal{"SaveFails",
                             {"logo.gif", "--hue", "30", "--save-as", "nowhere/out.gif"},
                             1,
                             "tinctoria: Error occured while saving the image.\n"},
        // Save As asks before it replaces a file, the source too.
        ImageRecolourRefusal{"OverTheSource",
                             {"logo.gif", "--hue", "30", "--save-as", "logo.gif"},
                             3,
                             "logo.gif already exists.\nDo you want to replace it?"},
        ImageRecolourRefusal{"NoSave", {"logo.gif", "--hue", "30"}, 2, "either --save or --save-as DEST"},
        ImageRecolourRefusal{"HueOutOfRange", {"logo.gif", "--hue", "999", "--save-as", "out.gif"}, 2, "hue"},
        ImageRecolourRefusal{"QualityNotANumber",
                             {"logo.gif", "--quality", "x", "--save-as", "out.gif"},
                             2,
                             "--quality takes a whole number"},
        ImageRecolourRefusal{"NoSource", {"missing.gif", "--save-as", "out.gif"}, 1, "missing.gif is not a file"}),
    [](const testing::TestParamInfo<ImageRecolourRefusal>& param) { return std::string(param.param.name); });

}  // namespace
