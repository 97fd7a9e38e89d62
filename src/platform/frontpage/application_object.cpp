/*
 * Answers the object model's root calls from the shared AppState. The COM objects here are thin:
 * ApplicationObject reads the state at the time of the call, so the active web and document follow
 * whatever web is last in the list. WebHolding is the lookup from an address to the open web it
 * belongs to.
 */
#include "frontpage/application_object.h"

#include "frontpage/objects.h"
#include "frontpage/web_address.h"
#include "win/ansi_text.h"

namespace fp::detail {

std::shared_ptr<WebState> AppState::WebHolding(std::string_view address) const {
  // Walks from the last web to the first, so the frontmost one wins when several hold the address.
  for (auto web = webs.rbegin(); web != webs.rend(); ++web) {
    const std::string& root = (*web)->Address();
    // A matching prefix must end at a "/" or at the end of the address: the root "x/web" holds
    // "X/Web" and "x/web/a.htm", but not "x/web2/a.htm".
    if (address.size() >= root.size() && win::EqualsIgnoreCase(address.substr(0, root.size()), root) &&
        (address.size() == root.size() || address[root.size()] == '/'))
      return *web;
  }
  return nullptr;
}

namespace {

class LanguageSettingsObject final : public com::Object<LanguageSettings> {
 public:
  explicit LanguageSettingsObject(int id) : m_id(id) {}
  // The same id is answered whichever language is asked for. It was copied at creation, so an
  // object already handed out does not follow a later change of the state.
  int LanguageID(MsoAppLanguageID) override { return m_id; }

 private:
  int m_id;
};

class ApplicationObject final : public com::Object<Application> {
 public:
  explicit ApplicationObject(std::shared_ptr<AppState> state) : m_state(std::move(state)) {}

  std::string Version() override { return m_state->installation->version; }
  com::ComPtr<office::CommandBars> CommandBars() override { return m_state->commandBars->Object(); }
  com::ComPtr<fp::LanguageSettings> LanguageSettings() override {
    return com::MakeObject<LanguageSettingsObject>(m_state->languageId);
  }
  com::ComPtr<Web> ActiveWeb() override {
    const std::shared_ptr<WebState> web = m_state->ActiveWeb();
    return web ? MakeWebObject(web) : nullptr;
  }
  com::ComPtr<WebWindow> ActiveWebWindow() override {
    const std::shared_ptr<WebState> web = m_state->ActiveWeb();
    return web ? MakeWebWindowObject(web) : nullptr;
  }
  std::optional<html::Document> ActiveDocument() override {
    const std::shared_ptr<WebState> web = m_state->ActiveWeb();
    if (!web || web->Pages().empty()) return std::nullopt;
    // The last entry of Pages is taken as the active one, as with the webs.
    return web->Pages().back()->document;
  }
  std::string ResolveImageAddress(const com::Variant& pageAddress, std::string_view address) override {
    return ResolveAddress(pageAddress.ToString(), address);
  }

 private:
  std::shared_ptr<AppState> m_state;
};

}  // namespace

com::ComPtr<Application> MakeApplicationObject(std::shared_ptr<AppState> state) {
  return com::MakeObject<ApplicationObject>(std::move(state));
}

}  // namespace fp::detail
