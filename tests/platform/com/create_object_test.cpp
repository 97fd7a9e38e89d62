/*
 * Turns ProgIDs and CLSIDs into objects and checks which class object serves them and which error
 * a failure raises. A request can be met by a class object registered live in this process or,
 * after that, by a library found through the registry keys. Both kinds of widget share one
 * interface, so their starting totals, 1000 here and 0 in the library, tell which one answered.
 * Failures go through one helper that checks error 429 and the separately kept reason text. Tests
 * that need the library's class must register the server first, and live registrations last until
 * their cookie is revoked.
 */
#include "com/create_object.h"

#include <gtest/gtest.h>

#include <functional>

#include "com/class_registry.h"
#include "com/object.h"
#include "scoped_prefix.h"
#include "test_server_library.h"
#include "test_widget.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace {

using test_server::ITestWidget;

// FormatGuid writes upper-case digits in braces, the form used for key names under CLSID.
const std::string kClsid = com::FormatGuid(test_server::CLSID_TestWidget);

// Sets the default value of a key below HKEY_CLASSES_ROOT. A failed ASSERT_EQ leaves only this
// helper, so the calling test records the failure but carries on.
void Write(const std::string& key, const std::string& value) {
  ASSERT_EQ(com::detail::WriteClassesValue(key, "", value), win::ERROR_SUCCESS) << key;
}

// A widget of this process, to tell live class objects from the library's.
class LocalWidget final : public com::Object<ITestWidget> {
 public:
  std::int32_t Add(std::int32_t value) override { return m_total += value; }
  std::int32_t Total() override { return m_total; }
  com::HRESULT Invoke(std::string_view, com::CallType, std::span<com::Variant>, com::Variant*,
                      com::ExcepInfo*) override {
    return com::DISP_E_UNKNOWNNAME;
  }

 private:
  // Starts at 1000 where the library's widget starts at 0, so Total() on a new object shows which
  // class object made it.
  std::int32_t m_total = 1000;
};

// Makes a new factory on every call. The callers pass only the raw pointer from a temporary
// ComPtr, so the registration must take its own reference to outlive that statement.
com::ComPtr<com::IClassFactory> LocalFactory() {
  return com::MakeObject<com::ClassFactory>(&com::CreateInstanceOf<LocalWidget>);
}

// Error 429 with its standard text, and the reason naming what failed.
void ExpectCannotCreate(const std::function<void()>& create, const std::string& reasonPart) {
  // Only VbError is caught here; another exception type escapes to gtest and fails the test.
  try {
    create();
    ADD_FAILURE() << "created, expected error 429";
  } catch (const win::VbError& error) {
    EXPECT_EQ(error.Number(), 429);
    EXPECT_EQ(error.Description(), "ActiveX component can't create object");
    // The error description is the same for every cause, so the step that failed can be told only
    // from the reason kept aside. A substring is enough to match.
    EXPECT_NE(com::LastCreateObjectFailure().find(reasonPart), std::string::npos)
        << "reason: " << com::LastCreateObjectFailure() << "\nexpected to contain: " << reasonPart;
  }
}

// gtest builds a new fixture for each test, so m_prefix is set up before the body runs and torn
// down after it.
class CreateObjectTest : public ::testing::Test {
 protected:
  test_support::ScopedPrefix m_prefix;
};

// Follows one library object from creation to its last release, using the library's own live count
// and its unload answer as witnesses.
TEST_F(CreateObjectTest, CreatesARegisteredClassByProgIdAndCountsItsReferences) {
  ASSERT_EQ(test_server::CallRegisterServer(), com::S_OK);
  {
    // The inner block bounds the life of the three pointers, so the checks after it see the object
    // with no holder left.
    const com::ComPtr<ITestWidget> widget = com::CreateObjectAs<ITestWidget>(test_server::kProgId);
    EXPECT_EQ(com::LastCreateObjectFailure(), "");
    EXPECT_EQ(test_server::LiveWidgets(), 1);
    EXPECT_EQ(test_server::CallCanUnloadNow(), com::S_FALSE);
    // Leaves a mark in the object: reading 5 back through another interface proves it is the same
    // widget, as a new one would read 0.
    widget->Add(5);

    const com::ComPtr<com::IDispatch> dispatch = widget.As<com::IDispatch>();
    const com::ComPtr<ITestWidget> again = dispatch.As<ITestWidget>();
    EXPECT_EQ(again->Total(), 5) << "the same object through another interface";
    EXPECT_EQ(test_server::LiveWidgets(), 1);
    // COM identity: asking any interface of one object for IUnknown has to give the same pointer.
    EXPECT_EQ(widget.As<com::IUnknown>(), dispatch.As<com::IUnknown>());
  }
  EXPECT_EQ(test_server::LiveWidgets(), 0) << "releasing the last reference frees the object";
  EXPECT_EQ(test_server::CallCanUnloadNow(), com::S_OK);

  const com::ComPtr<com::IUnknown> second = com::CreateInstance(test_server::CLSID_TestWidget);
  EXPECT_EQ(second.As<ITestWidget>()->Total(), 0) << "each creation is a new object";
  // Counts the widget held by second; the temporary pointer made by As only added a reference to
  // it.
  EXPECT_EQ(test_server::LiveWidgets(), 1);
}

TEST_F(CreateObjectTest, ProgIdsMatchWithoutRegardToCase) {
  ASSERT_EQ(test_server::CallRegisterServer(), com::S_OK);
  EXPECT_EQ(com::CreateObjectAs<ITestWidget>("tinctoria.testwidget")->Total(), 0);
}

// The class itself can be created but does not offer IClassFactory, so the error is 13 and not
// 429. The live count of 0 shows that the refused widget was not left behind.
TEST_F(CreateObjectTest, AMissingInterfaceIsATypeMismatch) {
  ASSERT_EQ(test_server::CallRegisterServer(), com::S_OK);
  try {
    com::CreateObjectAs<com::IClassFactory>(test_server::kProgId);
    ADD_FAILURE() << "no error";
  } catch (const win::VbError& error) {
    EXPECT_EQ(error.Number(), 13);
  }
  EXPECT_EQ(test_server::LiveWidgets(), 0);
}

TEST_F(CreateObjectTest, AfterUnregisteringTheClassCannotBeCreated) {
  ASSERT_EQ(test_server::CallRegisterServer(), com::S_OK);
  // Creating once while registered proves the class works, so the failures further down come from
  // the removed keys.
  EXPECT_EQ(com::CreateObjectAs<ITestWidget>(test_server::kProgId)->Total(), 0);
  ASSERT_EQ(test_server::CallUnregisterServer(), com::S_OK);
  // The two calls stop at different steps: by ProgID the lookup of the name already fails, while
  // by CLSID that step is skipped and the missing server is reported.
  ExpectCannotCreate([] { com::CreateObject(test_server::kProgId); }, "not registered");
  ExpectCannotCreate([] { com::CreateInstance(test_server::CLSID_TestWidget); }, "no in-process server");
}

// Walks the steps from ProgID to CLSID to library to class object, breaking one step per row, and
// expects the same error with a different reason.
TEST_F(CreateObjectTest, EveryFailingStepIsError429WithItsReason) {
  const std::string missingLibrary = win::WindowsPath(m_prefix.Folder() / "missing.so");
  const std::string notALibrary = win::WindowsPath(m_prefix.Folder() / "notes.so");
  // This file exists but cannot be loaded, while missing.so is never written; the two must give
  // different reasons.
  test_support::WriteNativeFile(m_prefix.Folder() / "notes.so", "not an ELF file\n");
  // Shared by several rows, and not a class that the test library serves.
  const std::string otherClsid = "{00000000-1111-2222-3333-444444444444}";

  struct Case {
    const char* what;
    std::string progId;
    std::vector<std::pair<std::string, std::string>> keys;  // written into HKEY_CLASSES_ROOT
    std::vector<std::string> reasonParts;
  };
  // Row order matters. The rows share one prefix and their keys are not removed in between, so the
  // row without InprocServer32 must come before the rows that write that key for the same CLSID.
  // Later rows simply overwrite the library path. The refusing factory is the real test library
  // asked for a class it does not list, and the last row shows that a path with backslashes is not
  // taken for a ProgID.
  const Case cases[] = {
      {"unregistered ProgID", "Tinctoria.Nothing", {}, {"CreateObject(\"Tinctoria.Nothing\")", "not registered"}},
      {"no CLSID value", "Test.Broken", {{"Test.Broken\\CLSID", "not-a-guid"}}, {"not-a-guid", "no CLSID"}},
      {"CLSID without InprocServer32",
       "Test.NoServer",
       {{"Test.NoServer\\CLSID", otherClsid}, {"CLSID\\" + otherClsid, "no server"}},
       {otherClsid, "no in-process server", "InprocServer32"}},
      {"empty InprocServer32",
       "Test.EmptyServer",
       {{"Test.EmptyServer\\CLSID", otherClsid}, {"CLSID\\" + otherClsid + "\\InprocServer32", ""}},
       {"no in-process server"}},
      {"library missing",
       "Test.Missing",
       {{"Test.Missing\\CLSID", otherClsid}, {"CLSID\\" + otherClsid + "\\InprocServer32", missingLibrary}},
       {"is missing", missingLibrary, "missing.so"}},
      {"file is no library",
       "Test.NotElf",
       {{"Test.NotElf\\CLSID", otherClsid}, {"CLSID\\" + otherClsid + "\\InprocServer32", notALibrary}},
       {"does not load", "notes.so"}},
      {"library without DllGetClassObject",
       "Test.NoEntry",
       {{"Test.NoEntry\\CLSID", otherClsid},
        {"CLSID\\" + otherClsid + "\\InprocServer32", test_server::NoEntryLibraryPath()}},
       {"exports no DllGetClassObject"}},
      {"factory refuses the class",
       "Test.Refused",
       {{"Test.Refused\\CLSID", otherClsid},
        {"CLSID\\" + otherClsid + "\\InprocServer32", win::WindowsPath(test_server::ServerPath())}},
       {"refused class " + otherClsid, "0x80040111"}},
      {"no ProgID at all", "", {}, {"no ProgID"}},
      {"a path of keys", "CLSID\\" + kClsid, {}, {"no ProgID"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [key, value] : c.keys) Write(key, value);
    // Creation is tried again for every expected part; a row with three parts fails three times,
    // and each attempt must set the reason afresh.
    for (const std::string& part : c.reasonParts) ExpectCannotCreate([&] { com::CreateObject(c.progId); }, part);
  }
}

TEST_F(CreateObjectTest, ASuccessClearsTheLastFailure) {
  // Fails first so that there is a reason to clear; otherwise the empty text at the end would
  // prove nothing.
  ExpectCannotCreate([] { com::CreateObject("Tinctoria.Nothing"); }, "not registered");
  ASSERT_EQ(test_server::CallRegisterServer(), com::S_OK);
  com::CreateObject(test_server::kProgId);
  EXPECT_EQ(com::LastCreateObjectFailure(), "");
}

// What a host asks of a server it only loads: the class object, and no object until one is asked for.
TEST_F(CreateObjectTest, TheClassObjectOfAProgIdCreatesNothingUntilAsked) {
  ASSERT_EQ(test_server::CallRegisterServer(), com::S_OK);
  const com::ComPtr<com::IClassFactory> factory = com::ClassObjectOf("tinctoria.testwidget");
  EXPECT_EQ(com::LastCreateObjectFailure(), "");
  // Holding the factory loads the library but makes no widget; the count rises to 1 only after
  // CreateInstance.
  EXPECT_EQ(test_server::LiveWidgets(), 0);
  com::ComPtr<com::IUnknown> widget;
  // The null first argument means no outer object, that is, no aggregation.
  ASSERT_EQ(factory->CreateInstance(nullptr, com::IID_IUnknown, widget.ReleaseAndGetAddressOf()), com::S_OK);
  EXPECT_EQ(test_server::LiveWidgets(), 1);

  // Registered under the CLSID but asked for by ProgID below, so the name is resolved to its class
  // before the live one is chosen.
  const std::uint32_t cookie = com::RegisterActiveClassObject(kClsid, LocalFactory().Get());
  com::ComPtr<com::IUnknown> local;
  com::ClassObjectOf(test_server::kProgId)->CreateInstance(nullptr, com::IID_IUnknown, local.ReleaseAndGetAddressOf());
  EXPECT_EQ(local.As<ITestWidget>()->Total(), 1000) << "the live class object comes first";
  com::RevokeActiveClassObject(cookie);

  // The reason starts with the call that failed, here CoGetClassObject and not CreateObject, so
  // the two entry points can be told apart.
  ExpectCannotCreate([] { com::ClassObjectOf("Tinctoria.Nothing"); }, "CoGetClassObject(\"Tinctoria.Nothing\")");
  ExpectCannotCreate([] { com::ClassObjectOf("Tinctoria\\Nothing"); }, "that is no ProgID");
}

TEST_F(CreateObjectTest, AFactoryThatCannotCreateIsError429) {
  // Nulls the out pointer and reports lack of memory. Taken alone that status maps to run-time
  // error 7, but a factory's failure to create must surface as 429, with the status kept in the
  // reason as 0x8007000E.
  class FailingFactory final : public com::Object<com::IClassFactory> {
   public:
    com::HRESULT CreateInstance(com::IUnknown*, const com::IID&, void** object) override {
      *object = nullptr;
      return com::E_OUTOFMEMORY;
    }
    com::HRESULT LockServer(bool) override { return com::S_OK; }
  };
  const auto factory = com::MakeObject<FailingFactory>();
  const std::uint32_t cookie = com::RegisterActiveClassObject("Test.Failing", factory.Get());
  ExpectCannotCreate([] { com::CreateObject("Test.Failing"); }, "did not create the object: 0x8007000E");
  com::RevokeActiveClassObject(cookie);
}

// The class is registered both ways: the live one must win, even with the ProgID in another case,
// and the library must take over again after the revocation.
TEST_F(CreateObjectTest, LiveClassObjectsAreFoundFirstUntilRevoked) {
  ASSERT_EQ(test_server::CallRegisterServer(), com::S_OK);
  const std::uint32_t cookie = com::RegisterActiveClassObject(test_server::kProgId, LocalFactory().Get());
  EXPECT_EQ(com::CreateObjectAs<ITestWidget>("TINCTORIA.TESTWIDGET")->Total(), 1000);
  // Still 0, so the library made no widget while the live class object answered.
  EXPECT_EQ(test_server::LiveWidgets(), 0);

  EXPECT_TRUE(com::RevokeActiveClassObject(cookie));
  // A cookie is spent by its first revocation; using it again reports false and raises nothing.
  EXPECT_FALSE(com::RevokeActiveClassObject(cookie));
  EXPECT_EQ(com::CreateObjectAs<ITestWidget>(test_server::kProgId)->Total(), 0) << "the library's class again";
}

// No server is registered here, so the object can come only from the live class object, and once
// that is revoked the registry lookup finds nothing.
TEST_F(CreateObjectTest, ALiveClassObjectNeedsNoRegistryAndGoesWhenRevoked) {
  const std::uint32_t cookie = com::RegisterActiveClassObject("FrontPage.Explorer.6.0", LocalFactory().Get());
  EXPECT_EQ(com::CreateObjectAs<ITestWidget>("FrontPage.Explorer.6.0")->Total(), 1000);
  com::RevokeActiveClassObject(cookie);
  ExpectCannotCreate([] { com::CreateObject("FrontPage.Explorer.6.0"); }, "not registered");
}

// The creation call runs inside the loaded library, which must consult the same live registrations
// as the program.
TEST_F(CreateObjectTest, LibrariesTheProcessLoadedSeeItsLiveClassObjects) {
  const std::uint32_t cookie = com::RegisterActiveClassObject("FrontPage.Explorer.6.0", LocalFactory().Get());
  EXPECT_EQ(test_server::TotalOfNewObjectCreatedByTheLibrary("FrontPage.Explorer.6.0"), 1000);
  com::RevokeActiveClassObject(cookie);
  // A failure comes back as the negated error number, so -429 cannot be mistaken for a total.
  EXPECT_EQ(test_server::TotalOfNewObjectCreatedByTheLibrary("FrontPage.Explorer.6.0"), -429);
}

// The ProgID leads to its CLSID through the registry, hence the server registration first; the
// live class object is then found under that CLSID.
TEST_F(CreateObjectTest, ALiveClassObjectRegisteredByClsidServesItsProgIdToo) {
  ASSERT_EQ(test_server::CallRegisterServer(), com::S_OK);
  // The CLSID is given in lower case although FormatGuid writes upper case, so the match must
  // ignore case.
  const std::uint32_t cookie =
      com::RegisterActiveClassObject("{6f1c2a3b-4d5e-4f60-8172-93a4b5c6d7e8}", LocalFactory().Get());
  EXPECT_EQ(com::CreateObjectAs<ITestWidget>(test_server::kProgId)->Total(), 1000);
  EXPECT_EQ(com::CreateInstanceAs<ITestWidget>(test_server::CLSID_TestWidget)->Total(), 1000);
  com::RevokeActiveClassObject(cookie);
  EXPECT_EQ(com::CreateInstanceAs<ITestWidget>(test_server::CLSID_TestWidget)->Total(), 0);
}

TEST_F(CreateObjectTest, TheLatestRegistrationWinsAndRevokingItUncoversTheEarlier) {
  // Counts its living instances and the objects it makes in variables of the test. It holds
  // references to them, so they must outlive it; revoking before the test ends sees to that.
  class CountingFactory final : public com::Object<com::IClassFactory> {
   public:
    CountingFactory(int& live, int& created) : m_live(live), m_created(created) { ++m_live; }
    ~CountingFactory() override { --m_live; }
    com::HRESULT CreateInstance(com::IUnknown*, const com::IID& iid, void** object) override {
      ++m_created;
      return com::CreateInstanceOf<LocalWidget>(iid, object);
    }
    com::HRESULT LockServer(bool) override { return com::S_OK; }

   private:
    int& m_live;
    int& m_created;
  };
  int liveFactories = 0;
  int createdByTheLatest = 0;
  const std::uint32_t first = com::RegisterActiveClassObject("Test.Live", LocalFactory().Get());
  // The temporary ComPtr is gone after this statement, so a live count of 1 means the registration
  // owns a reference.
  const std::uint32_t second = com::RegisterActiveClassObject(
      "Test.Live", com::MakeObject<CountingFactory>(liveFactories, createdByTheLatest).Get());
  EXPECT_EQ(liveFactories, 1) << "the registration holds its factory";
  // Both factories make a LocalWidget with total 1000, so only the created count tells which one
  // was used.
  EXPECT_EQ(com::CreateObjectAs<ITestWidget>("Test.Live")->Total(), 1000);
  EXPECT_EQ(createdByTheLatest, 1);
  EXPECT_TRUE(com::RevokeActiveClassObject(second));
  EXPECT_EQ(liveFactories, 0) << "revoking releases the factory";
  EXPECT_EQ(com::CreateObjectAs<ITestWidget>("Test.Live")->Total(), 1000) << "the earlier registration creates";
  // Unchanged at 1, so the object just made came from the first factory.
  EXPECT_EQ(createdByTheLatest, 1);
  EXPECT_TRUE(com::RevokeActiveClassObject(first));
  EXPECT_FALSE(com::RevokeActiveClassObject(first));
}

// A registration needs both a factory and a name; leaving out either raises an error, so there is
// no cookie to revoke.
TEST_F(CreateObjectTest, RegisteringNothingIsAnInvalidCall) {
  EXPECT_THROW(com::RegisterActiveClassObject("Test.Live", nullptr), win::VbError);
  EXPECT_THROW(com::RegisterActiveClassObject("", LocalFactory().Get()), win::VbError);
}

}  // namespace
