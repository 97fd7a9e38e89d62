/*
 * Calls automation objects by member name and checks what comes back: results, arguments changed
 * in place, and errors. CallByName reaches the Invoke of a small test object, which answers by
 * status code or lets an exception be turned into one. The caller then sees a run-time error with
 * number and text. An object without IDispatch and an empty pointer cover the failures that happen
 * before Invoke is reached.
 */
#include "com/dispatch.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "com/object.h"
#include "win/vb_error.h"

namespace {

// Offers IUnknown but no IDispatch, so calling it by name must end in error 13.
struct IPlain : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{33333333-4444-5555-6666-777777777777}");
  using Base = com::IUnknown;
};
class Plain final : public com::Object<IPlain> {};

// An automation object in the manner of FrontPage's: methods taking every argument by reference.
class Explorer final : public com::Object<com::IDispatch> {
 public:
  com::HRESULT Invoke(std::string_view name, com::CallType callType, std::span<com::Variant> arguments,
                      com::Variant* result, com::ExcepInfo* exception) override {
    // No exception may leave through the COM call, so the handler below turns it into a status and
    // puts its details into the exception record.
    try {
      if (name == "vtiCreateFolder" && callType == com::vbMethod) {
        if (arguments.size() != 1) return com::DISP_E_BADPARAMCOUNT;
        arguments[0] = arguments[0].ToString() + "/";  // a by-reference argument the callee changes
        *result = true;
        return com::S_OK;
      }
      if (name == "Depth") {
        if (callType == com::vbLet) {
          if (arguments.size() != 1) return com::DISP_E_BADPARAMCOUNT;
          m_depth = arguments[0].ToLong();
        }
        *result = m_depth;
        return com::S_OK;
      }
      if (name == "vtiGetDocToFile") throw win::VbError(53, "Cannot copy doc.htm");
      if (name == "Broken") throw std::runtime_error("internal failure");
      return com::DISP_E_UNKNOWNNAME;
    } catch (...) {
      return com::ReportCurrentException(exception);
    }
  }

 private:
  std::int32_t m_depth = 0;
};

// The temporary pointer drops its reference on return; the returned ComPtr holds its own and keeps
// the object alive.
com::ComPtr<com::IUnknown> AnExplorer() { return com::ComPtr<com::IUnknown>(com::MakeObject<Explorer>().Get()); }

TEST(DispatchTest, CallsAMethodByNameWithArgumentsByReference) {
  std::vector<com::Variant> arguments = {com::Variant("_themes/Blue")};
  const com::Variant result = com::CallByName(AnExplorer(), "vtiCreateFolder", com::vbMethod, arguments);
  EXPECT_TRUE(result.ToBool());
  EXPECT_EQ(arguments[0].ToString(), "_themes/Blue/");
}

TEST(DispatchTest, ReadsAndAssignsProperties) {
  const com::ComPtr<com::IUnknown> explorer = AnExplorer();
  std::vector<com::Variant> value = {com::Variant(std::int32_t{3})};
  com::CallByName(explorer, "Depth", com::vbLet, value);
  // Reads from the same object as the assignment; a new one would give 0.
  EXPECT_EQ(com::CallByName(explorer, "Depth", com::vbGet).ToLong(), 3);
}

TEST(DispatchTest, FailuresBecomeTheRunTimeErrorsACallerSees) {
  struct Case {
    const char* name;
    com::ComPtr<com::IUnknown> object;
    std::size_t argumentCount;
    int number;
    std::string description;
  };
  const com::ComPtr<com::IUnknown> plain(com::MakeObject<Plain>().Get());
  // With three arguments vtiCreateFolder returns the bad-count status, hence 450. A thrown VbError
  // keeps its number 53 and its text, while any other exception, as in Broken, becomes 440 with
  // its message.
  const Case cases[] = {
      {"vtiMissing", AnExplorer(), 0, 438, "Object doesn't support this property or method"},
      {"vtiCreateFolder", AnExplorer(), 3, 450, "Wrong number of arguments or invalid property assignment"},
      {"vtiGetDocToFile", AnExplorer(), 2, 53, "Cannot copy doc.htm"},
      {"Broken", AnExplorer(), 0, 440, "internal failure"},
      {"vtiCreateFolder", plain, 1, 13, "Type mismatch"},
      {"vtiCreateFolder", nullptr, 1, 91, "Object variable or With block variable not set"},
  };
  for (const Case& c : cases) {
    std::vector<com::Variant> arguments(c.argumentCount);
    try {
      com::CallByName(c.object, c.name, com::vbMethod, arguments);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const win::VbError& error) {
      EXPECT_EQ(error.Number(), c.number) << c.name;
      EXPECT_EQ(error.Description(), c.description) << c.name;
    }
  }
}

}  // namespace
