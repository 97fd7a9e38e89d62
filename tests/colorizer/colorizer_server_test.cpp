// The component as its callers meet it: registered into a prefix, created by ProgID through the
// COM stand-in, used through IColorizer only.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "colorizer/colorizer_interface.h"
#include "colorizer/gif_recolor.h"
#include "colorizer/png_recolor.h"
#include "colorizer_fixtures.h"
#include "com/create_object.h"
#include "com/object.h"
#include "com/server.h"
#include "image_fixtures.h"
#include "scoped_prefix.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace {

namespace fs = std::filesystem;
using colorizer_fixtures::Bytes;

// The library is opened on the first call and stays loaded for all later tests in the process, as
// nothing closes the handle. RTLD_NOW resolves its symbols at once, so a missing dependency fails
// here and not in the middle of a test.
void* ServerLibrary() {
  static void* handle = ::dlopen(TINCTORIA_COLORIZER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw std::runtime_error(::dlerror());
  return handle;
}

// Looks the function up by its exported, unmangled name and calls it without arguments, so only
// entry points of the shape `HRESULT f()` may be named here.
com::HRESULT CallEntryPoint(const char* name) {
  auto* entry = reinterpret_cast<com::HRESULT (*)()>(::dlsym(ServerLibrary(), name));
  if (!entry) throw std::runtime_error(std::string("no ") + name);
  return entry();
}

// Gives 0 when creation succeeds. The new object is a temporary, released before the number is
// returned, so a successful probe leaves no reference behind.
int CreationError() {
  return test_support::VbErrorOf([] { com::CreateObjectAs<IColorizer>(kColorizerProgId); }).number;
}

// GoogleTest builds a new fixture, and with it a new prefix, for each test. Registration therefore
// does not carry over: a test that needs the class calls DllRegisterServer itself.
class ColorizerServer : public testing::Test {
 protected:
  fs::path Native(const std::string& name) const { return m_prefix.DriveC() / name; }
  // Writes through the native path but returns the Windows one, since the component is given only
  // `C:\` paths: "cache.gif" lands in the prefix's drive folder and comes back as `C:\cache.gif`.
  std::string Put(const std::string& name, const Bytes& bytes) const {
    colorizer_fixtures::WriteFileBytes(Native(name), bytes);
    return "C:\\" + name;
  }
  test_support::ScopedPrefix m_prefix;
};

// Relies on nothing having been registered in this test's prefix. The failure text must name the
// ProgID because the error number alone does not say which class was wanted.
TEST_F(ColorizerServer, AnUnregisteredColorizerCannotBeCreated) {
  EXPECT_EQ(CreationError(), win::vbErrCantCreateObject);
  EXPECT_NE(com::LastCreateObjectFailure().find("Tinctoria.Colorizer"), std::string::npos);
}

TEST_F(ColorizerServer, RegisteredItKeepsTheContractThroughTheInterface) {
  ASSERT_EQ(CallEntryPoint("DllRegisterServer"), com::S_OK);
  const Bytes gif = image_fixtures::MakeGif(image_fixtures::GifSpec{});
  {
    // Both objects live inside these braces, so their pointers are released before the last
    // DllCanUnloadNow asks whether any object remains.
    com::ComPtr<IColorizer> colorizer = com::CreateObjectAs<IColorizer>(kColorizerProgId);
    // The theme editor's calling order.
    colorizer->SourceFile(Put("cache.gif", gif));
    colorizer->DestinationFile("C:\\work.gif");
    colorizer->AuxiliaryValue1(0.0);
    colorizer->AuxiliaryValue2(0.0);
    colorizer->Hue(-60.0);
    colorizer->Saturation(1.2);
    colorizer->Brightness(0.8);
    colorizer->Colorize();
    EXPECT_EQ(colorizer->SourceFile(), "C:\\cache.gif");
    EXPECT_EQ(colorizer->DestinationFile(), "C:\\work.gif");
    // The engine, called directly with the same hue, saturation and brightness, supplies the
    // expected bytes. The two auxiliary values have no part in them.
    const Bytes once = colorizer::RecolorGif(gif, colorizer::ColorTransform({-60.0, 1.2, 0.8}));
    EXPECT_EQ(colorizer_fixtures::ReadFileBytes(Native("work.gif")), once);

    // Chained onto itself, values kept.
    colorizer->SourceFile(colorizer->DestinationFile());
    // Source and destination are now one file, so the input has to be read before it is
    // overwritten. The expected bytes start from `once`, not from `gif`, because the second run
    // works on the first one's result.
    colorizer->Colorize();
    EXPECT_EQ(colorizer_fixtures::ReadFileBytes(Native("work.gif")),
              colorizer::RecolorGif(once, colorizer::ColorTransform({-60.0, 1.2, 0.8})));

    // The image editor's order, with a JPEG quality.
    const Bytes photo = colorizer_fixtures::PhotoJpeg({});
    // Created while the first object is still alive: each must hold its own values, or the first
    // one's hue of -60 would show in this result.
    com::ComPtr<IColorizer> second = com::CreateObjectAs<IColorizer>(kColorizerProgId);
    second->Hue(30.0);
    second->Saturation(1.0);
    second->AuxiliaryValue1(0.0);
    second->Brightness(1.0);
    second->AuxiliaryValue2(0.0);
    // Here the destination is set before the source, and the quality last; the properties may come
    // in either order as long as they precede Colorize.
    second->DestinationFile("C:\\Tempphoto.jpg");
    second->SourceFile(Put("photo.jpg", photo));
    second->JpegQuality(60);
    second->Colorize();
    EXPECT_EQ(colorizer_fixtures::ReadFileBytes(Native("Tempphoto.jpg")),
              colorizer_fixtures::ExpectedJpeg(photo, {{30.0, 1.0, 1.0}}, 60));
    EXPECT_EQ(CallEntryPoint("DllCanUnloadNow"), com::S_FALSE);
  }
  EXPECT_EQ(CallEntryPoint("DllCanUnloadNow"), com::S_OK) << "the last release frees the objects";
}

// Keeps what a run writes, as the image editor's picture does.
class KeptBytes final : public com::Object<IColorizerOutputSink> {
 public:
  // Appends, so a destination delivered in several pieces is joined in order. Nothing is cleared
  // here; the test empties `kept` before each run.
  void Write(std::span<const std::uint8_t> bytes) noexcept override {
    kept.insert(kept.end(), bytes.begin(), bytes.end());
  }
  Bytes kept;
};

TEST_F(ColorizerServer, ASinkIsGivenEveryByteOfEachDestination) {
  ASSERT_EQ(CallEntryPoint("DllRegisterServer"), com::S_OK);
  const com::ComPtr<KeptBytes> sink = com::MakeObject<KeptBytes>();
  {
    const com::ComPtr<IColorizer> colorizer = com::CreateObjectAs<IColorizer>(kColorizerProgId);
    // The sink is set through a second interface of the same object. The pointer from As is a
    // temporary, while the sink stays set for the runs below.
    colorizer.As<IColorizerOutput>()->OutputSink(sink.Get());
    colorizer->Hue(45.0);
    colorizer->JpegQuality(70);
    // The order matters: the second run reads the `out.jpg` that the first one writes, and then
    // writes over it.
    const struct {
      const char* name;
      std::string source;
    } runs[] = {
        {"a JPEG", Put("photo.jpg", colorizer_fixtures::PhotoJpeg({}))},
        // From its own last result: recoloured from the pixels it kept, without a decode.
        {"a JPEG of a chain", "C:\\out.jpg"},
        {"a GIF", Put("logo.gif", image_fixtures::MakeGif(image_fixtures::GifSpec{}))},
    };
    for (const auto& run : runs) {
      sink->kept.clear();
      colorizer->SourceFile(run.source);
      colorizer->DestinationFile(run.source.ends_with(".gif") ? "C:\\out.gif" : "C:\\out.jpg");
      colorizer->Colorize();
      EXPECT_EQ(sink->kept,
                colorizer_fixtures::ReadFileBytes(Native(run.source.ends_with(".gif") ? "out.gif" : "out.jpg")))
          << run.name;
    }
    // Source and destination are still those of the GIF run, so this Colorize writes a file again,
    // with no sink to tell.
    sink->kept.clear();
    colorizer.As<IColorizerOutput>()->OutputSink(nullptr);
    colorizer->Colorize();
    EXPECT_TRUE(sink->kept.empty()) << "no sink, nothing given";
    // Set again so that the Colorizer holds a reference when it is destroyed, which the count
    // below then checks.
    colorizer.As<IColorizerOutput>()->OutputSink(sink.Get());
  }
  // AddRef returns the new count: the test's own reference plus this one makes 2, and a reference
  // left by the Colorizer would make it 3. The Release after it takes the extra one back.
  EXPECT_EQ(sink->AddRef(), 2u) << "the Colorizer's reference went with it";
  sink->Release();
}

TEST_F(ColorizerServer, RaisedErrorsReachTheCallerUnchanged) {
  ASSERT_EQ(CallEntryPoint("DllRegisterServer"), com::S_OK);
  com::ComPtr<IColorizer> colorizer = com::CreateObjectAs<IColorizer>(kColorizerProgId);
  struct Case {
    const char* name;
    std::function<void()> call;
    int number;
    std::string description;
  };
  // The cases share one object and run in this order: "not an image" sets no destination and uses
  // the `out.gif` set by the case before it. Put runs inside the lambda, when the case is called.
  const std::vector<Case> cases = {
      {"missing source",
       [&] {
         colorizer->SourceFile("C:\\none.gif");
         colorizer->DestinationFile("C:\\out.gif");
         colorizer->Colorize();
       },
       win::vbErrFileNotFound, win::StandardDescription(win::vbErrFileNotFound)},
      {"not an image",
       [&] {
         colorizer->SourceFile(Put("text.gif", {'n', 'o'}));
         colorizer->Colorize();
       },
       win::vbErrInvalidPicture, "Not a GIF, JPEG, PNG or BMP image"},
      {"value out of range", [&] { colorizer->Saturation(-1.0); }, win::vbErrInvalidPropertyValue,
       win::StandardDescription(win::vbErrInvalidPropertyValue)},
      {"quality out of range", [&] { colorizer->JpegQuality(0); }, win::vbErrInvalidPropertyValue,
       win::StandardDescription(win::vbErrInvalidPropertyValue)},
  };
  // Caught as win::VbError on this side of the call.
  for (const Case& c : cases) {
    const auto raised = test_support::VbErrorOf(c.call);
    EXPECT_EQ(raised.number, c.number) << c.name;
    EXPECT_EQ(raised.description, c.description) << c.name;
  }
  // Both failing runs were aimed at this file, so neither may have created it.
  EXPECT_FALSE(fs::exists(Native("out.gif")));
}

// The server recolours a PNG through the module beside it, as the engine does, and a bad one
// raises the engine's error through both libraries.
TEST_F(ColorizerServer, APngGoesThroughThePngModuleAsThroughTheEngine) {
  ASSERT_EQ(CallEntryPoint("DllRegisterServer"), com::S_OK);
  const com::ComPtr<IColorizer> colorizer = com::CreateObjectAs<IColorizer>(kColorizerProgId);
  // Brightness is left unset, and the expected result uses 1.0, so this also pins the value a new
  // object starts with.
  colorizer->Hue(-90.0);
  colorizer->Saturation(1.5);
  colorizer->DestinationFile("C:\\out.png");
  // PNG colour types: 2 is truecolour, 3 is palette and 6 is truecolour with alpha. Only type 3
  // asks for palette entries.
  for (const int colorType : {2, 3, 6}) {
    const Bytes png = image_fixtures::MakePng({.colorType = colorType, .paletteEntries = colorType == 3 ? 8 : 0});
    // Each pass reuses the name `in.png` with other contents, so a result remembered by path alone
    // would fail the comparison.
    colorizer->SourceFile(Put("in.png", png));
    colorizer->Colorize();
    EXPECT_EQ(colorizer_fixtures::ReadFileBytes(Native("out.png")),
              colorizer::RecolorPng(png, colorizer::ColorTransform({-90.0, 1.5, 1.0})))
        << colorType;
  }
  // Half the file still begins with the PNG signature, so it is recognised as a PNG and fails only
  // when its contents are read.
  Bytes cut = image_fixtures::MakePng({});
  cut.resize(cut.size() / 2);
  colorizer->SourceFile(Put("cut.png", cut));
  EXPECT_EQ(test_support::VbErrorOf([&] { colorizer->Colorize(); }).number, win::vbErrInvalidPicture);
}

TEST_F(ColorizerServer, UnregisteringRemovesTheClassAgain) {
  ASSERT_EQ(CallEntryPoint("DllRegisterServer"), com::S_OK);
  // Creation has to work first; otherwise the failure after DllUnregisterServer would prove
  // nothing.
  EXPECT_EQ(CreationError(), 0);
  ASSERT_EQ(CallEntryPoint("DllUnregisterServer"), com::S_OK);
  EXPECT_EQ(CreationError(), win::vbErrCantCreateObject);
}

}  // namespace
