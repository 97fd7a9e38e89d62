// tinctoria colorize as a script meets it: exit status 0, 1 or 2 and what it says.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "colorizer/gif_recolor.h"
#include "colorizer_fixtures.h"
#include "image_fixtures.h"
#include "run_program.h"
#include "scoped_prefix.h"

namespace {

namespace fs = std::filesystem;
using colorizer_fixtures::Bytes;

using test_support::ProgramOutcome;

// Runs the built program as a child process and judges tinctoria colorize by its exit status, its
// two output streams and the files it leaves. The fixture gives a test its own prefix with a work
// folder holding in.gif; names in the arguments are relative to that folder, and the expected
// pictures come from calling the recolouring code directly on the same bytes. Registration of the
// Colorizer lives in the prefix, so the first successful run of a test registers it and later runs
// find it there, which makes the order of runs matter. The last tests limit or kill the child to
// see what it leaves behind, and therefore look at raw wait statuses or at the -1 that stands for
// no normal exit.
class TinctoriaColorizeVerb : public testing::Test {
 protected:
  // Runs the command line in the test's prefix, from its work folder.
  ProgramOutcome Run(const std::vector<std::string>& arguments,
                     const fs::path& executable = TINCTORIA_EXECUTABLE) const {
    // The work folder is the child's current folder, so "in.gif" in the arguments is m_work /
    // "in.gif" and messages show the short name as it was typed.
    return test_support::RunProgram(executable, arguments, m_work);
  }
  // The same under `limits` (shell commands such as ulimit), which may keep it from writing any
  // file of its own: what it says goes through pipes.
  ProgramOutcome RunLimited(const std::string& limits, const std::vector<std::string>& arguments) const {
    // With sh -c, the first word after the command string becomes $0 and the rest become $@, so
    // arguments reach the program unsplit whatever they hold. exec keeps the limits and puts the
    // program in the shell's place, so the wait status is the program's own.
    std::vector<std::string> words = {"-c", limits + " && exec \"$0\" \"$@\"", TINCTORIA_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    test_support::StartedProgram run("/bin/sh", words, m_work);
    const int raw = run.Finish();
    // A run ended by a signal has no exit status and gives -1, the same convention as
    // ProgramOutcome.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, run.Out(), run.Err()};
  }
  void SetUp() override {
    fs::create_directories(m_work);
    // Written afresh for each test; the tests compare against m_gif in memory, not against this
    // file.
    colorizer_fixtures::WriteFileBytes(m_work / "in.gif", m_gif);
  }

  // Declared first because members are initialised in order of declaration and m_work is built
  // from its folder.
  test_support::ScopedPrefix m_prefix;
  fs::path m_work = m_prefix.Folder() / "work";
  Bytes m_gif = image_fixtures::MakeGif(image_fixtures::GifSpec{});
};

TEST_F(TinctoriaColorizeVerb, RecoloursThroughTheComponentAndRegistersItOnce) {
  // The percentages become factors: 150 is 1.5 and 80 is 0.8 in the transform below, while the hue
  // stays in degrees. "-120" must be read as the value of --hue although it begins like an option.
  const ProgramOutcome first =
      Run({"colorize", "--hue", "-120", "--saturation", "150", "--verbose", "--brightness", "80", "in.gif", "out.gif"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_NE(first.out.find("registered the Colorizer from"), std::string::npos) << first.out;
  // The leading newline requires a line before this one, so the registration is reported first and
  // the result last.
  EXPECT_TRUE(first.out.ends_with("\nRecoloured in.gif into out.gif\n")) << first.out;
  EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "out.gif"),
            colorizer::RecolorGif(m_gif, colorizer::ColorTransform({-120.0, 1.5, 0.8})));

  // No colour option is given and --verbose follows the files. The neutral run must give back the
  // source byte for byte, and the name is printed as given, here a full path.
  const ProgramOutcome second = Run({"colorize", "in.gif", (m_work / "neutral.gif").string(), "--verbose"});
  EXPECT_EQ(second.status, 0) << second.err;
  // Equality with the whole output, rather than a search, is what shows that no second
  // registration was announced.
  EXPECT_EQ(second.out, "Recoloured in.gif into " + (m_work / "neutral.gif").string() + "\n") << "registered already";
  EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "neutral.gif"), m_gif);
}

TEST_F(TinctoriaColorizeVerb, SaysNothingWhenItWorks) {
  // The first pass has to register the component and the second finds it registered; without
  // --verbose neither may print anything.
  for (const char* destination : {"registers.gif", "again.gif"}) {
    const ProgramOutcome outcome = Run({"colorize", "--hue", "30", "in.gif", destination});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "") << destination;
    EXPECT_EQ(outcome.err, "") << destination;
    EXPECT_TRUE(fs::exists(m_work / destination));
  }
}

TEST_F(TinctoriaColorizeVerb, TakesTheJpegQuality) {
  const Bytes photo = colorizer_fixtures::PhotoJpeg({});
  colorizer_fixtures::WriteFileBytes(m_work / "in.jpg", photo);
  // Only hue and quality are given, so the expected file uses factors of 1.0 for the other two and
  // quality 55 in the encoder.
  const ProgramOutcome outcome = Run({"colorize", "--quality", "55", "--hue", "10", "in.jpg", "out.jpg"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "out.jpg"),
            colorizer_fixtures::ExpectedJpeg(photo, {{10.0, 1.0, 1.0}}, 55));
}

// A command line and a fragment that standard error must contain; the rest of the message is left
// open.
struct UsageCase {
  std::vector<std::string> arguments;
  const char* message;
};

TEST_F(TinctoriaColorizeVerb, BadArgumentsExitWithTwoAndSayWhy) {
  // The numbers sit just outside the ranges: 181 and -180.5 for the hue, 401 and -1 for the
  // percentages, 0 and 101 for the quality. 75.5 lies within 1 to 100 but is not whole. The --hue
  // at the end of its line has nothing after it to take as a value.
  const std::vector<UsageCase> cases = {
      {{}, "usage: tinctoria VERB"},
      {{"recolour", "in.gif", "out.gif"}, "unknown verb \"recolour\""},
      {{"colorize"}, "SOURCE and DEST are needed"},
      {{"colorize", "in.gif"}, "SOURCE and DEST are needed"},
      {{"colorize", "in.gif", "a.gif", "b.gif"}, "too many files"},
      {{"colorize", "--hue", "181", "in.gif", "out.gif"}, "--hue takes a number from -180 to 180, not \"181\""},
      {{"colorize", "--hue", "-180.5", "in.gif", "out.gif"}, "--hue takes a number"},
      {{"colorize", "--brightness", "401", "in.gif", "out.gif"}, "--brightness takes a number from 0 to 400"},
      {{"colorize", "--saturation", "-1", "in.gif", "out.gif"}, "--saturation takes a number from 0 to 400"},
      {{"colorize", "--saturation", "lots", "in.gif", "out.gif"}, "not \"lots\""},
      {{"colorize", "--quality", "0", "in.gif", "out.gif"}, "--quality takes a whole number from 1 to 100"},
      {{"colorize", "--quality", "75.5", "in.gif", "out.gif"}, "--quality takes a whole number"},
      {{"colorize", "--quality", "101", "in.gif", "out.gif"}, "--quality takes a whole number"},
      {{"colorize", "in.gif", "out.gif", "--hue"}, "--hue needs a value"},
      {{"colorize", "--gamma", "2", "in.gif", "out.gif"}, "unknown option --gamma"},
  };
  for (const UsageCase& c : cases) {
    const ProgramOutcome outcome = Run(c.arguments);
    // The first case has no arguments, and back() on an empty vector is undefined, so it needs a
    // label of its own.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
    EXPECT_EQ(outcome.status, 2) << shown;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << shown << ": " << outcome.err;
    EXPECT_NE(outcome.err.find("usage:"), std::string::npos) << shown;
  }
  // One check after the loop is enough, because no case may create the file and nothing in the
  // loop removes it.
  EXPECT_FALSE(fs::exists(m_work / "out.gif"));
}

TEST_F(TinctoriaColorizeVerb, ADestinationNamedForAnotherFormatIsRefusedWithTwo) {
  colorizer_fixtures::WriteFileBytes(m_work / "in.jpg", colorizer_fixtures::PhotoJpeg({}));
  // The content decides what is written: a GIF named .jpg is still written as a GIF.
  colorizer_fixtures::WriteFileBytes(m_work / "gif-named.jpg", m_gif);
  // Old content that a refused run must leave alone; it is compared again after the loop.
  colorizer_fixtures::WriteFileBytes(m_work / "keep.png", Bytes{'o', 'l', 'd'});
  struct Case {
    const char* source;
    const char* destination;
    int status;
    const char* says;
  };
  // The ending is compared without regard to case, and .jpeg, .JPEG and .jfif all count as JPEG
  // names. No ending, an unknown one, or a dot that belongs to the folder's name gives nothing to
  // contradict, so those runs succeed. out.jpeg is refused before out.JPEG is written; they are
  // two names on a case-sensitive file system.
  const Case cases[] = {
      {"in.jpg", "keep.png", 2,
       "keep.png names a PNG image, but the source is a JPEG image and is written as one; name it .jpg"},
      {"in.gif", "out.BMP", 2, "out.BMP names a BMP image, but the source is a GIF image"},
      {"gif-named.jpg", "out.jpeg", 2, "name it .gif"},
      {"in.jpg", "out.JPEG", 0, ""},
      {"in.jpg", "out.jfif", 0, ""},
      {"gif-named.jpg", "out.gif", 0, ""},
      {"in.gif", "out", 0, ""},
      {"in.gif", "out.picture", 0, ""},
      {"in.gif", "dotted.folder/out", 0, ""},
      // Left to the recolouring, which names what is wrong with the source.
      {"missing.jpg", "out.png", 1, "File not found (error 53)"},
  };
  // The folder has to exist, or that case would fail for its path and say nothing about the dot.
  fs::create_directories(m_work / "dotted.folder");
  for (const Case& c : cases) {
    const ProgramOutcome outcome = Run({"colorize", c.source, c.destination});
    EXPECT_EQ(outcome.status, c.status) << c.source << " -> " << c.destination << ": " << outcome.err;
    // For the successful cases says is empty, and an empty string is found in any text, so this
    // line checks the refusals and the failure.
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
    // keep.png was there before the run, so it must exist even after status 2. Any other
    // destination exists exactly when its run succeeded: out.BMP gives 2 and must be absent, out
    // gives 0 and must be present.
    const bool refusedOverOld = std::string(c.destination) == "keep.png";
    EXPECT_EQ(fs::exists(m_work / c.destination), c.status == 0 || refusedOverOld) << c.destination;
  }
  EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "keep.png"), (Bytes{'o', 'l', 'd'}));
}

TEST_F(TinctoriaColorizeVerb, AFailedRecolouringExitsWithOne) {
  colorizer_fixtures::WriteFileBytes(m_work / "text.gif", Bytes{'n', 'o', 't'});
  colorizer_fixtures::WriteFileBytes(m_work / "keep.gif", Bytes{'o', 'l', 'd'});
  // Three failures that show up after the command line was accepted: a source that is not there, a
  // source that is no image, and a destination folder that is not there. Hence status 1 and not 2.
  const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
      {{"colorize", "missing.gif", "out.gif"}, "File not found (error 53)"},
      {{"colorize", "text.gif", "keep.gif"}, "Not a GIF, JPEG, PNG or BMP image (error 481)"},
      {{"colorize", "in.gif", "no/such/folder/out.gif"}, "Path not found (error 76)"},
  };
  for (const auto& [arguments, message] : cases) {
    const ProgramOutcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 1) << arguments[1];
    // Positions 1 and 2 are the source and the destination only because these command lines carry
    // no options; an option put in front would shift them.
    EXPECT_NE(outcome.err.find("tinctoria: cannot recolour " + arguments[1] + " into " + arguments[2]),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
  }
  // The source of that run was not an image, so the existing destination must keep its old bytes.
  EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "keep.gif"), (Bytes{'o', 'l', 'd'}));
}

TEST_F(TinctoriaColorizeVerb, WithoutTheComponentItExitsWithOne) {
  // A copy of the executable with no library beside it in a prefix that never registered one.
  const fs::path lonely = m_prefix.Folder() / "lonely" / "tinctoria";
  fs::create_directories(lonely.parent_path());
  // Only the executable is copied. Running it from its usual place would let it find the library
  // beside it and register that.
  fs::copy_file(TINCTORIA_EXECUTABLE, lonely);
  const ProgramOutcome outcome = Run({"colorize", "in.gif", "out.gif"}, lonely);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("the Colorizer component is not available (error 429"), std::string::npos) << outcome.err;
  // The name of the component must appear in the message too, so that a reader knows what to
  // register.
  EXPECT_NE(outcome.err.find("Tinctoria.Colorizer"), std::string::npos) << outcome.err;
  EXPECT_FALSE(fs::exists(m_work / "out.gif"));
}

TEST_F(TinctoriaColorizeVerb, ANativeNameHoldingABackslashIsRefused) {
  // This folder exists so that a backslash wrongly taken for a separator would have somewhere to
  // go: "out/back\slash.gif" would then end up as slash.gif inside out/back.
  fs::create_directories(m_work / "out" / "back");
  // The literal holds one backslash, which is an ordinary character in a native file name, so this
  // is a single file in the work folder.
  colorizer_fixtures::WriteFileBytes(m_work / "back\\slash.gif", m_gif);
  for (const auto& [source, destination] :
       {std::pair{"in.gif", "out/back\\slash.gif"}, std::pair{"back\\slash.gif", "out/plain.gif"}}) {
    const ProgramOutcome outcome = Run({"colorize", source, destination});
    EXPECT_EQ(outcome.status, 2) << destination;
    // The message names whichever of the two holds the backslash: the destination in the first
    // pair, the source in the second.
    const std::string named = std::string(source).find('\\') != std::string::npos ? source : destination;
    EXPECT_NE(outcome.err.find(named + ": a native name holding \"\\\" has no Windows path"), std::string::npos)
        << outcome.err;
  }
  // A directory iterator equals the default-made end iterator when the folder has no entries.
  EXPECT_EQ(fs::directory_iterator(m_work / "out" / "back"), fs::directory_iterator());
  EXPECT_FALSE(fs::exists(m_work / "out" / "plain.gif"));
}

TEST_F(TinctoriaColorizeVerb, ANativeDestinationIsTheFileOfExactlyThatName) {
  // The expected bytes for all the runs at hue 90 below; saturation and brightness stay at their
  // neutral 1.0.
  const Bytes recoloured = colorizer::RecolorGif(m_gif, colorizer::ColorTransform({90.0, 1.0, 1.0}));
  fs::create_directories(m_work / "out");
  colorizer_fixtures::WriteFileBytes(m_work / "out" / "photo.gif", m_gif);
  colorizer_fixtures::WriteFileBytes(m_work / "text.gif", Bytes{'n', 'o', 't'});

  // photo.gif is already in the folder, and the new name differs from it only in case. The run
  // must make a second file and leave the first one alone.
  const ProgramOutcome exact = Run({"colorize", "--hue", "90", "in.gif", "out/PHOTO.gif"});
  EXPECT_EQ(exact.status, 0) << exact.err;
  EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "out" / "PHOTO.gif"), recoloured);
  EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "out" / "photo.gif"), m_gif);

  // A source is found in another case when its own name is not there, as Windows finds it.
  const ProgramOutcome read = Run({"colorize", "--hue", "90", "OUT/Photo.GIF", "again.gif"});
  EXPECT_EQ(read.status, 0) << read.err;
  // Both files in out match the name in another case. The expected bytes are one turn of 90 from
  // m_gif, which is what photo.gif holds.
  EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "again.gif"), recoloured);

  // A failed run leaves no empty file of the new name, and a folder is not taken in another case.
  const ProgramOutcome failed = Run({"colorize", "text.gif", "out/Photo.gif"});
  EXPECT_EQ(failed.status, 1);
  // Reading OUT/Photo.GIF worked above, but as a destination the folder OUT is not matched to out,
  // so the path is not found.
  const ProgramOutcome folder = Run({"colorize", "in.gif", "OUT/new.gif"});
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find("Path not found (error 76)"), std::string::npos) << folder.err;
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(m_work / "out"))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified, so the names are sorted before the comparison; capitals come
  // before small letters in byte order. An empty Photo.gif left by the failed run would show up
  // here as a third name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"PHOTO.gif", "photo.gif"}));

  // Inside the prefix's drive Windows' rules hold: the file of that name in any case is replaced.
  fs::create_directories(m_prefix.DriveC() / "web");
  colorizer_fixtures::WriteFileBytes(m_prefix.DriveC() / "web" / "photo.gif", m_gif);
  // The same file reached twice, by a Windows path and by a native path that leads into the drive,
  // each in another case than photo.gif.
  for (const std::string& destination :
       {std::string("C:\\Web\\PHOTO.gif"), (m_prefix.DriveC() / "web" / "Photo.gif").string()}) {
    const ProgramOutcome inside = Run({"colorize", "--hue", "90", "in.gif", destination});
    EXPECT_EQ(inside.status, 0) << inside.err;
    EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_prefix.DriveC() / "web" / "photo.gif"), recoloured) << destination;
    // Puts the original back, so the second pass cannot succeed on what the first one wrote.
    colorizer_fixtures::WriteFileBytes(m_prefix.DriveC() / "web" / "photo.gif", m_gif);
  }
  // Still one entry: the file was replaced, with no second spelling and no temporary left beside
  // it.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_prefix.DriveC() / "web"), fs::directory_iterator()), 1);
}

TEST_F(TinctoriaColorizeVerb, ARegisteredLibraryThatIsGoneIsNamedAndTheOneBesideTakesItsPlace) {
  // Another build registers its copy, and its folder is removed later.
  const fs::path other = m_prefix.Folder() / "other-build";
  fs::create_directories(other);
  fs::copy_file(TINCTORIA_EXECUTABLE, other / "tinctoria");
  fs::copy_file(TINCTORIA_COLORIZER, other / fs::path(TINCTORIA_COLORIZER).filename());
  // The rest of the test depends on this registration pointing into the other folder, so a failure
  // here stops it.
  ASSERT_EQ(Run({"colorize", "in.gif", "first.gif"}, other / "tinctoria").status, 0);
  fs::remove_all(other);

  const ProgramOutcome outcome = Run({"colorize", "--verbose", "in.gif", "out.gif"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // The message gives the lost library as a Windows path on drive Z: a native /p/other-build/x.so
  // is shown as Z:\p\other-build\x.so. The file name is taken from the build's own library path.
  const std::string gone = "Z:" + (other / fs::path(TINCTORIA_COLORIZER).filename()).string();
  std::string windowsGone = gone;
  std::replace(windowsGone.begin(), windowsGone.end(), '/', '\\');
  EXPECT_NE(outcome.out.find("the library " + windowsGone), std::string::npos) << outcome.out;
  // The replacement is shown as a native path in canonical form, so the build's path is brought to
  // that form before it is compared.
  EXPECT_NE(outcome.out.find("is missing; registered the Colorizer from " +
                             fs::weakly_canonical(TINCTORIA_COLORIZER).string()),
            std::string::npos)
      << outcome.out;
  // A whole-output match shows that the new registration was stored: this run reports neither a
  // missing library nor a registration.
  EXPECT_EQ(Run({"colorize", "--verbose", "in.gif", "again.gif"}).out, "Recoloured in.gif into again.gif\n");
}

TEST_F(TinctoriaColorizeVerb, ARegistrationThatCannotBeWrittenIsReportedAsSuch) {
  // No file of the prefix can grow: the registry cannot take the component's keys.
  const ProgramOutcome outcome = RunLimited("trap '' XFSZ && ulimit -f 0", {"colorize", "in.gif", "out.gif"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("the Colorizer component is not available (error 429"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("registering it failed: DllRegisterServer in "), std::string::npos) << outcome.err;
  EXPECT_FALSE(fs::exists(m_work / "out.gif"));
}

// A run stopped while it holds the empty file it made for the exact name of its destination
// takes that file away, however it ends. The source is a pipe: the run reads its first bytes to
// learn the format, makes the empty file, then waits for the pipe to be opened again.
TEST_F(TinctoriaColorizeVerb, AStoppedRunLeavesNoEmptyFileOfTheExactName) {
  fs::create_directories(m_work / "out");
  colorizer_fixtures::WriteFileBytes(m_work / "out" / "photo.gif", m_gif);
  // Opening a pipe blocks until the other end is opened too, which lets the test hold the run at a
  // known point.
  ASSERT_EQ(::mkfifo((m_work / "slow.gif").c_str(), 0600), 0);
  // Polls about once a millisecond, up to 4000 times, and looks once more at the end, so a run
  // that never makes the file fails the test instead of hanging it.
  const auto awaitPlaceholder = [&] {
    for (int i = 0; i < 4000 && !fs::exists(m_work / "out" / "PHOTO.gif"); ++i) ::usleep(1000);
    return fs::exists(m_work / "out" / "PHOTO.gif");
  };
  const auto feedFormat = [&] {
    // Waits here until the run opens the pipe for reading. Closing it after one whole picture
    // gives the run its end of file; its next open then blocks, since nobody writes again.
    const int fifo = ::open((m_work / "slow.gif").c_str(), O_WRONLY);
    ASSERT_GE(fifo, 0);
    ASSERT_EQ(::write(fifo, m_gif.data(), m_gif.size()), static_cast<ssize_t>(m_gif.size()));
    ::close(fifo);
  };
  // Told to end, and the process at work killed outright (its id is the one child of the run).
  for (const auto& [signal, atWork] : {std::pair{SIGINT, false}, {SIGTERM, false}, {SIGKILL, true}}) {
    // PHOTO.gif must be absent at this point, or awaitPlaceholder would return before this run had
    // made its own; the check at the end of the previous pass guarantees that.
    test_support::StartedProgram run(TINCTORIA_EXECUTABLE, {"colorize", "slow.gif", "out/PHOTO.gif"}, m_work);
    feedFormat();
    ASSERT_TRUE(awaitPlaceholder()) << signal;
    pid_t target = run.Pid();
    if (atWork) {
      // Linux lists the children of a process's main thread in this file. SIGKILL cannot be
      // caught, so the process hit by it cannot clean up; the parent that is left has to do it.
      std::ifstream children("/proc/" + std::to_string(run.Pid()) + "/task/" + std::to_string(run.Pid()) + "/children");
      ASSERT_TRUE(children >> target) << "the run has no child";
    }
    ::kill(target, signal);
    const int raw = run.Finish();
    // The run must itself end by the signal, not with an exit status, so a calling shell sees it
    // as interrupted. This holds as well when only its child was killed.
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal) << signal << ": " << raw;
    EXPECT_FALSE(fs::exists(m_work / "out" / "PHOTO.gif")) << signal;
    EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "out" / "photo.gif"), m_gif);
  }
}

// The file size limit kills the run while it writes its result: its temporary stays, partly
// written, until the next run that replaces the same file.
TEST_F(TinctoriaColorizeVerb, TheTemporaryOfAKilledRunGoesWhenTheSameFileIsNextWritten) {
  // 300 by 300 is 90000 pixels. At one byte or more each that is over the 64 blocks allowed below,
  // which are at most 64 KiB whether a block is 512 or 1024 bytes.
  const Bytes bmp = image_fixtures::MakeBmp({.width = 300, .height = 300});
  colorizer_fixtures::WriteFileBytes(m_work / "in.bmp", bmp);
  // Registers the component first. Otherwise the limited run would also have to write the
  // registry, and might not get as far as its result.
  ASSERT_EQ(Run({"colorize", "in.gif", "registers.gif"}).status, 0);
  // SIGXFSZ keeps its default action here and ends the run in the middle of writing. That action
  // may also dump core, which the first limit prevents.
  const ProgramOutcome killed = RunLimited("ulimit -c 0 && ulimit -f 64", {"colorize", "in.bmp", "out.bmp"});
  EXPECT_EQ(killed.status, -1) << killed.err;
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(m_work))
    if (entry.path().filename().string().starts_with(".out.bmp.tinctoria-")) left.push_back(entry.path().filename());
  // The lines below index left[0], so anything other than one file has to stop the test.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_GT(fs::file_size(m_work / left[0]), 0u);
  EXPECT_FALSE(fs::exists(m_work / "out.bmp"));

  // Not ours, or of a writer still running, or of another file: they stay.
  const std::vector<std::string> others = {".out.bmp.a1B2c3",
                                           ".out.bmp.tinctoria-" + std::to_string(::getpid()) + ".a1B2c3",
                                           ".other.bmp" + left[0].substr(8), "out.bmp.tinctoria-1.a1B2c3"};
  for (const std::string& name : others) colorizer_fixtures::WriteFileBytes(m_work / name, Bytes{'x'});
  const ProgramOutcome again = Run({"colorize", "in.bmp", "out.bmp"});
  EXPECT_EQ(again.status, 0) << again.err;
  // No colour options were given, so the result equals the source, which also shows that nothing
  // of the partly written file got into it.
  EXPECT_EQ(colorizer_fixtures::ReadFileBytes(m_work / "out.bmp"), bmp);
  EXPECT_FALSE(fs::exists(m_work / left[0]));
  for (const std::string& name : others) EXPECT_TRUE(fs::exists(m_work / name)) << name;
}

}  // namespace
