/*
 * Lets automation clients call the running FrontPage by method name. Invoke matches the name,
 * checks the number of arguments, converts them to text and hands them to a private method, whose
 * answer goes back as a Variant. The private methods act on the shared AppState: folder calls use
 * the active web, while the theme and document calls look up the web that holds the given address.
 */
#include "frontpage/explorer_server.h"

#include "com/object.h"
#include "frontpage/web_address.h"
#include "win/ansi_text.h"
#include "win/files.h"
#include "win/vb_error.h"

namespace fp::detail {
namespace {

class ExplorerServer final : public com::Object<com::IDispatch> {
 public:
  explicit ExplorerServer(std::shared_ptr<AppState> state) : m_state(std::move(state)) {}

  com::HRESULT Invoke(std::string_view name, com::CallType callType, std::span<com::Variant> arguments,
                      com::Variant* result, com::ExcepInfo* exception) override {
    // Automation clients may combine the method and property-get flags when they use a call's
    // result, so that pair is accepted; a plain property get is not.
    if (callType != com::vbMethod && callType != (com::vbMethod | com::vbGet)) return com::DISP_E_MEMBERNOTFOUND;
    try {
      com::Variant answer;
      if (win::EqualsIgnoreCase(name, "vtiBringToTop")) {
        if (!arguments.empty()) return com::DISP_E_BADPARAMCOUNT;
        BringToTop();
      } else if (win::EqualsIgnoreCase(name, "vtiIsFolderInWeb")) {
        if (arguments.size() != 1) return com::DISP_E_BADPARAMCOUNT;
        answer = IsFolderInWeb(arguments[0].ToString());
      } else if (win::EqualsIgnoreCase(name, "vtiCreateFolder")) {
        if (arguments.size() != 1) return com::DISP_E_BADPARAMCOUNT;
        answer = CreateFolder(arguments[0].ToString());
      } else if (win::EqualsIgnoreCase(name, "vtiMakeThemeFresh")) {
        // Four arguments are required, though the last two are not read.
        if (arguments.size() != 4) return com::DISP_E_BADPARAMCOUNT;
        answer = MakeThemeFresh(arguments[0].ToString(), arguments[1].ToString());
      } else if (win::EqualsIgnoreCase(name, "vtiGetDocToFile")) {
        if (arguments.size() != 2) return com::DISP_E_BADPARAMCOUNT;
        answer = GetDocToFile(arguments[0].ToString(), arguments[1].ToString());
      } else {
        return com::DISP_E_UNKNOWNNAME;
      }
      // A caller that does not want the answer may pass no result. vtiBringToTop leaves the answer
      // as an empty Variant.
      if (result) *result = std::move(answer);
      return com::S_OK;
    } catch (...) {
      // Exceptions must not leave a COM method, so whatever was thrown, including by the argument
      // conversions, becomes an HRESULT with its details in the exception record.
      return com::ReportCurrentException(exception);
    }
  }

 private:
  void BringToTop() {
    ++m_state->timesBroughtToTop;
    if (m_state->onBringToTop) m_state->onBringToTop();
  }

  bool IsFolderInWeb(const std::string& folder) {
    const std::shared_ptr<WebState> web = m_state->ActiveWeb();
    return web && web->LocateFolder(folder).has_value();
  }

  bool CreateFolder(const std::string& folder) {
    const std::shared_ptr<WebState> web = m_state->ActiveWeb();
    const std::optional<std::string> path = web ? PathInWeb(web->Address(), folder) : std::nullopt;
    // An empty path would be the web's own root, which is not a folder to create.
    if (!path || path->empty()) return false;
    try {
      web->CreateFolder(*path);
      return true;
    } catch (const win::VbError&) {
      return false;
    }
  }

  std::int32_t MakeThemeFresh(const std::string& webAddress, const std::string& theme) {
    const std::shared_ptr<WebState> web = m_state->WebHolding(webAddress);
    try {
      // Both a missing web and a web that declines give 0. Just VbError is turned into 0 here;
      // other exceptions travel on to Invoke.
      return web && web->MakeThemeFresh(theme) ? 1 : 0;
    } catch (const win::VbError&) {
      return 0;
    }
  }

  std::int32_t GetDocToFile(const std::string& address, const std::string& localFile) {
    const std::shared_ptr<WebState> web = m_state->WebHolding(address);
    const std::optional<std::string> path = web ? PathInWeb(web->Address(), address) : std::nullopt;
    // The tests run in this order because FileOf needs both a web and a path; path has a value
    // only when web is set.
    if (!path || path->empty() || !win::FileExists(web->FileOf(*path))) return 0;
    try {
      // An existing local file is overwritten.
      win::CopyFile(web->FileOf(*path), localFile, true);
      return 1;
    } catch (const win::VbError&) {
      return 0;
    }
  }

  std::shared_ptr<AppState> m_state;
};

}  // namespace

com::ComPtr<com::IClassFactory> MakeExplorerClassFactory(std::shared_ptr<AppState> state) {
  // The factory keeps its own share of the state, so the servers it creates work on the same
  // running FrontPage and keep that state alive.
  return com::MakeObject<com::ClassFactory>([state = std::move(state)](const com::IID& iid, void** object) {
    return com::CreateInstanceOf<ExplorerServer>(iid, object, state);
  });
}

}  // namespace fp::detail
