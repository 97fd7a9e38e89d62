/*
 * Starts the application in this process and keeps the list of open webs. The constructor fills
 * one shared AppState, builds the application object and a class factory over it, and registers
 * the factory under two names; the destructor withdraws both. The state has to be complete before
 * those objects are made from it. OpenWeb keeps the list in the order of use, with the web opened
 * last at its end.
 */
#include "frontpage/running_frontpage.h"

#include "com/create_object.h"
#include "frontpage/app_state.h"
#include "frontpage/application_object.h"
#include "frontpage/explorer_server.h"
#include "frontpage/frontpage_bars.h"
#include "frontpage/objects.h"
#include "win/ansi_text.h"

namespace fp {

RunningFrontPage::RunningFrontPage(Generation generation)
    : RunningFrontPage(generation, ReadInstallation(generation)) {}

RunningFrontPage::RunningFrontPage(Generation generation, Installation installation)
    : m_state(std::make_shared<detail::AppState>()) {
  // The generation argument overrides what the passed installation says, so the version, the menus
  // and the registered class names agree.
  installation.generation = generation;
  installation.version = VersionText(generation);
  m_state->installation = std::make_shared<const Installation>(std::move(installation));
  m_state->commandBars = MakeFrontPageBars(generation);
  m_application = detail::MakeApplicationObject(m_state);

  const std::string& version = m_state->installation->version;
  // One factory serves both names: for 6.0.2.5516 they are "FrontPage.Explorer.6.0" and
  // "FrontPage.Explorer.6.0.2.5516".
  const com::ComPtr<com::IClassFactory> factory = detail::MakeExplorerClassFactory(m_state);
  // The registry names the server by its generation; the add-in asks for the full version.
  m_generationCookie = com::RegisterActiveClassObject(
      "FrontPage.Explorer." + version.substr(0, version.find('.')) + ".0", factory.Get());
  m_versionCookie = com::RegisterActiveClassObject("FrontPage.Explorer." + version, factory.Get());
}

RunningFrontPage::~RunningFrontPage() {
  com::RevokeActiveClassObject(m_versionCookie);
  com::RevokeActiveClassObject(m_generationCookie);
}

const Installation& RunningFrontPage::Folders() const { return *m_state->installation; }

office::CommandBarModel& RunningFrontPage::CommandBars() const { return *m_state->commandBars; }

com::ComPtr<Web> RunningFrontPage::OpenWeb(std::string_view folder) {
  // A state is made even for a web that is already open, so that its Folder() can be compared with
  // those in the list. On a match it is dropped and the existing state is used again.
  auto web = std::make_shared<detail::WebState>(std::string(folder), m_state->installation);
  auto& webs = m_state->webs;
  for (auto open = webs.begin(); open != webs.end(); ++open) {
    if (win::EqualsIgnoreCase((*open)->Folder(), web->Folder())) {
      web = *open;
      // The pointer was copied just before, so the state outlives its removal from the list.
      // Erasing invalidates the iterator, so the loop must end here.
      webs.erase(open);
      break;
    }
  }
  webs.push_back(web);
  return detail::MakeWebObject(web);
}

int RunningFrontPage::TimesBroughtToTop() const { return m_state->timesBroughtToTop; }

void RunningFrontPage::SetBringToTopHandler(std::function<void()> handler) {
  m_state->onBringToTop = std::move(handler);
}

void OpenEveryPage(const com::ComPtr<Web>& web) {
  const com::ComPtr<WebFiles> files = web->RootFolder()->Files();
  const com::ComPtr<PageWindows> pages = web->ActiveWebWindow()->PageWindows();
  for (long i = 0; i < files->Count(); ++i) {
    const com::ComPtr<WebFile> file = files->Item(i);
    const std::string extension = file->Extension();
    // Each page is closed before the next is opened, and only files directly in the root folder
    // are visited.
    if (extension == "htm" || extension == "html") pages->Add(file->Url())->Close(false);
  }
}

}  // namespace fp
