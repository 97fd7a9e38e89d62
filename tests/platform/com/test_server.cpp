// A server library with one class, built only for the tests.

#include <string_view>

#include "com/create_object.h"
#include "com/server.h"
#include "test_widget.h"
#include "win/vb_error.h"

namespace {

int g_liveWidgets = 0;

// Compares names without regard to ASCII case: setting bit 0x20 turns 'A' (0x41) into 'a' (0x61).
// The lengths are compared first so that b[i] stays in range.
bool IsName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

// The same running total is reached in two ways: directly through ITestWidget, or by name through
// Invoke, which converts the Variants and then works on the same m_total.
class TestWidget final : public com::Object<test_server::ITestWidget> {
 public:
  TestWidget() { ++g_liveWidgets; }
  ~TestWidget() override { --g_liveWidgets; }

  std::int32_t Add(std::int32_t value) override { return m_total += value; }
  std::int32_t Total() override { return m_total; }

  // Name and call type must both match, so "Total" called as a method ends at DISP_E_UNKNOWNNAME.
  // Each branch checks the argument count before it touches arguments[0].
  com::HRESULT Invoke(std::string_view name, com::CallType callType, std::span<com::Variant> arguments,
                      com::Variant* result, com::ExcepInfo* exception) override {
    try {
      if (IsName(name, "Add") && callType == com::vbMethod) {
        if (arguments.size() != 1) return com::DISP_E_BADPARAMCOUNT;
        // The caller's argument is overwritten with the new total: with m_total at 5, passing 3
        // leaves 8 in both.
        arguments[0] = Add(arguments[0].ToLong());
        if (result) *result = m_total;
        return com::S_OK;
      }
      if (IsName(name, "Total") && callType == com::vbGet) {
        if (!arguments.empty()) return com::DISP_E_BADPARAMCOUNT;
        if (result) *result = m_total;
        return com::S_OK;
      }
      if (IsName(name, "Total") && callType == com::vbLet) {
        if (arguments.size() != 1) return com::DISP_E_BADPARAMCOUNT;
        m_total = arguments[0].ToLong();
        return com::S_OK;
      }
      if (IsName(name, "Fail") && callType == com::vbMethod) {
        if (arguments.size() != 1) return com::DISP_E_BADPARAMCOUNT;
        // Thrown inside the try, so it leaves the same way as a failed ToLong: the handler below
        // turns it into the returned HRESULT.
        throw win::VbError(arguments[0].ToLong());
      }
      return com::DISP_E_UNKNOWNNAME;
    } catch (...) {
      return com::ReportCurrentException(exception);
    }
  }

 private:
  std::int32_t m_total = 0;
};

const com::ClassInfo kClasses[] = {
    {test_server::CLSID_TestWidget, test_server::kProgId, "Tinctoria test widget", &com::CreateInstanceOf<TestWidget>},
};

}  // namespace

TINCTORIA_COM_SERVER_ENTRY_POINTS(kClasses)

extern "C" [[gnu::visibility("default")]] int TestServerLiveObjects() { return g_liveWidgets; }

// Creation from inside a loaded library, as the add-in creates the host's automation server.
extern "C" [[gnu::visibility("default")]] int TestServerTotalOfNewObject(const char* progId) {
  try {
    return com::CreateObjectAs<test_server::ITestWidget>(progId)->Total();
  } catch (const win::VbError& error) {
    // The error number is negated to tell it from a Total: error 429 gives -429, while a fresh
    // widget gives 0.
    return -error.Number();
  }
}
