/*
 * Registers a table of classes in the registry, removes them again, looks up which classes a
 * library serves and hands out their factories. The registration tests pass the address of a
 * variable in this program, so the program itself is recorded as the server. Two small helpers
 * read the keys back to compare them. A real server library is registered beside it to show that
 * lookups keep the two apart.
 */
#include "com/server.h"

#include <gtest/gtest.h>

#include "com/class_registry.h"
#include "replacement_counter.h"
#include "scoped_prefix.h"
#include "test_server_library.h"
#include "win/module.h"
#include "win/paths.h"

namespace {

constexpr com::CLSID kFirst = com::GuidLiteral("{A0000000-0000-4000-8000-000000000001}");
constexpr com::CLSID kSecond = com::GuidLiteral("{A0000000-0000-4000-8000-000000000002}");

int g_anchor;  // its address names this test program as "the library"

// Satisfies the table's creator slot without making anything. Its status also shows up when a
// factory is asked to create, which proves that the factory calls the listed function.
com::HRESULT CreateNothing(const com::IID&, void** object) {
  *object = nullptr;
  return com::E_NOINTERFACE;
}

const com::ClassInfo kClasses[] = {
    {kFirst, "Test.First", "First test class", &CreateNothing},
    {kSecond, "Test.Second.1", "Second test class", &CreateNothing},
};

// Reads a value, the default one if no name is given. A failed read returns its status as text, so
// a comparison fails with the cause visible instead of matching an empty value.
std::string Read(const std::string& key, const std::string& name = "") {
  std::string value;
  const win::LONG status = com::detail::ReadClassesValue(key, name, value);
  return status == win::ERROR_SUCCESS ? value : "<status " + std::to_string(status) + ">";
}

// The opened handle must be closed again; only whether the key opens counts here.
bool KeyExists(const std::string& key) {
  win::HKEY handle = 0;
  if (win::RegOpenKeyA(win::HKEY_CLASSES_ROOT, key.c_str(), &handle) != win::ERROR_SUCCESS) return false;
  win::RegCloseKey(handle);
  return true;
}

class ServerTest : public ::testing::Test {
 protected:
  test_support::ScopedPrefix m_prefix;
  // The expected server path, made of the folder of the module holding g_anchor and the file name
  // com_test, so the tests depend on the program having that name.
  const std::string m_selfPath = win::GetModuleFolder(&g_anchor) + "com_test";
};

TEST_F(ServerTest, RegistersProgIdClsidAndInprocServer) {
  // The second argument only locates the module to be recorded as InprocServer32; the variable's
  // value is not used here.
  ASSERT_EQ(com::RegisterServerClasses(kClasses, &g_anchor), com::S_OK);
  const std::string clsid = com::FormatGuid(kFirst);
  struct Expected {
    std::string key;
    std::string name;
    std::string value;
  };
  const Expected expected[] = {
      {"Test.First", "", "First test class"},
      {"Test.First\\CLSID", "", clsid},
      {"CLSID\\" + clsid, "", "First test class"},
      {"CLSID\\" + clsid + "\\ProgID", "", "Test.First"},
      {"CLSID\\" + clsid + "\\InprocServer32", "", m_selfPath},
      {"CLSID\\" + clsid + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {"Test.Second.1\\CLSID", "", com::FormatGuid(kSecond)},
  };
  for (const Expected& e : expected) EXPECT_EQ(Read(e.key, e.name), e.value) << e.key << " " << e.name;
  EXPECT_EQ(m_selfPath.rfind("Z:\\", 0), 0u) << "a native library is registered as a Z: path";
}

TEST_F(ServerTest, RegisteringAndUnregisteringRewriteTheRegistryOnceEach) {
  // Puts a value of 1,048,576 characters into the same registry; it must come through both
  // rewrites whole.
  ASSERT_EQ(com::detail::WriteClassesValue("Other.Class", "", std::string(1 << 20, 'x')), 0);
  // Created after the write above, so that write is not counted.
  test_support::ReplacementCounter replacements(m_prefix.Folder());
  ASSERT_EQ(com::RegisterServerClasses(kClasses, &g_anchor), com::S_OK);
  EXPECT_EQ(replacements.Count("system.reg"), 1);
  ASSERT_EQ(com::UnregisterServerClasses(kClasses), com::S_OK);
  // The count runs on: one replacement for registering and one for unregistering, however many
  // keys the two classes need.
  EXPECT_EQ(replacements.Count("system.reg"), 2);
  EXPECT_FALSE(KeyExists("Test.First"));
  EXPECT_EQ(Read("Other.Class").size(), 1u << 20);
}

TEST_F(ServerTest, ARegistryFailureIsReportedAsItsWin32Code) {
  test_support::WriteNativeFile(m_prefix.Folder() / "system.reg", "this is no registry file\n");
  EXPECT_EQ(com::RegisterServerClasses(kClasses, &g_anchor), com::HRESULT_FROM_WIN32(win::ERROR_BADDB));
  // A registry file that cannot be read must be left as it was, not replaced by a new one.
  EXPECT_EQ(test_support::ReadNativeFile(m_prefix.Folder() / "system.reg"), "this is no registry file\n");
}

TEST_F(ServerTest, AProgIdThatWouldBeAPathOfKeysIsRefusedBeforeAnythingIsWritten) {
  // The good class stands first on purpose of the check: if names were tested one at a time while
  // writing, Test.First would already exist when the second is refused.
  const com::ClassInfo bad[] = {
      {kFirst, "Test.First", "ok", &CreateNothing},
      {kSecond, "Test\\Second", "bad", &CreateNothing},
  };
  EXPECT_EQ(com::RegisterServerClasses(bad, &g_anchor), com::SELFREG_E_CLASS);
  EXPECT_FALSE(KeyExists("Test.First"));
  EXPECT_FALSE(KeyExists("Test"));
}

TEST_F(ServerTest, UnregisteringRemovesTheKeysWithEverythingBelowThem) {
  ASSERT_EQ(com::RegisterServerClasses(kClasses, &g_anchor), com::S_OK);
  const std::string clsid = com::FormatGuid(kFirst);
  // A key that registration does not write itself, so its removal shows that the whole tree below
  // the CLSID goes.
  ASSERT_EQ(com::detail::WriteClassesValue("CLSID\\" + clsid + "\\Implemented Categories\\{X}", "", ""), 0);
  ASSERT_EQ(com::detail::WriteClassesValue("Test.Unrelated", "", "stays"), 0);

  EXPECT_EQ(com::UnregisterServerClasses(kClasses), com::S_OK);
  const std::string removed[] = {"Test.First", "CLSID\\" + clsid, "Test.Second.1",
                                 "CLSID\\" + com::FormatGuid(kSecond)};
  for (const std::string& key : removed) EXPECT_FALSE(KeyExists(key)) << key;
  // Only the classes' own keys go; the shared CLSID parent must stay for other classes.
  EXPECT_TRUE(KeyExists("CLSID"));
  EXPECT_EQ(Read("Test.Unrelated"), "stays");
  EXPECT_EQ(com::UnregisterServerClasses(kClasses), com::S_OK) << "nothing left to remove is no failure";
}

TEST_F(ServerTest, UnregisteringLeavesAProgIdThatNowNamesAnotherClass) {
  ASSERT_EQ(com::RegisterServerClasses(kClasses, &g_anchor), com::S_OK);
  const std::string other = "{B0000000-0000-4000-8000-000000000009}";
  // Points the ProgID at another class, as a later installation could. Unregistering must compare
  // the CLSID before deleting the name, yet still remove its own CLSID key.
  ASSERT_EQ(com::detail::WriteClassesValue("Test.First\\CLSID", "", other), 0);
  EXPECT_EQ(com::UnregisterServerClasses(kClasses), com::S_OK);
  EXPECT_EQ(Read("Test.First\\CLSID"), other);
  EXPECT_FALSE(KeyExists("CLSID\\" + com::FormatGuid(kFirst)));
}

TEST_F(ServerTest, ClassesServedByMatchesTheLibraryInEitherPathForm) {
  ASSERT_EQ(com::RegisterServerClasses(kClasses, &g_anchor), com::S_OK);
  ASSERT_EQ(test_server::CallRegisterServer(), com::S_OK);
  const std::string native = win::NativePath(m_selfPath).string();
  // The Windows path and the native path of one file must give the same two classes, in the order
  // of the table.
  for (const std::string& path : {m_selfPath, native}) {
    const std::vector<com::RegisteredClass> served = com::ClassesServedBy(path);
    ASSERT_EQ(served.size(), 2u) << path;
    EXPECT_EQ(served[0].clsid, com::FormatGuid(kFirst));
    EXPECT_EQ(served[0].progId, "Test.First");
    EXPECT_EQ(served[1].progId, "Test.Second.1");
  }
  // Only the test library's own class may appear, although the two classes of this program are
  // registered as well.
  const std::vector<com::RegisteredClass> server = com::ClassesServedBy(test_server::ServerPath());
  ASSERT_EQ(server.size(), 1u);
  EXPECT_EQ(server[0].progId, "Tinctoria.TestWidget");
  EXPECT_TRUE(com::ClassesServedBy(test_server::NoEntryLibraryPath()).empty());
}

TEST_F(ServerTest, GetClassObjectServesOnlyListedClasses) {
  // A non-null start value, so the null check after the refusal proves that the pointer was
  // cleared.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(com::GetClassObject(kClasses, com::GuidLiteral("{C0000000-0000-4000-8000-000000000000}"),
                                com::IID_IClassFactory, &object),
            com::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(com::GetClassObject(kClasses, kFirst, com::IID_IClassFactory, nullptr), com::E_POINTER);
  // The class is listed, but its factory does not offer IDispatch, so the interface is refused and
  // not the class.
  EXPECT_EQ(com::GetClassObject(kClasses, kFirst, com::IID_IDispatch, &object), com::E_NOINTERFACE);

  ASSERT_EQ(com::GetClassObject(kClasses, kSecond, com::IID_IClassFactory, &object), com::S_OK);
  // Takes over the reference from GetClassObject, which frees the object variable for the next
  // call.
  auto factory = com::ComPtr<com::IClassFactory>::Attach(static_cast<com::IClassFactory*>(object));
  EXPECT_EQ(com::CanUnloadModule(), com::S_FALSE) << "a factory handed out keeps the library busy";
  EXPECT_EQ(factory->CreateInstance(nullptr, com::IID_IUnknown, &object), com::E_NOINTERFACE);
  factory.Reset();
  // S_OK after the last release also shows that the refused requests above left no factory behind.
  EXPECT_EQ(com::CanUnloadModule(), com::S_OK);
}

}  // namespace
