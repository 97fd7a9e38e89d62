#pragma once
// FrontPage, started in this process: the stand-in application over folders of the prefix,
// with its FrontPage.Explorer automation server offered to every com::CreateObject of the
// process (as "FrontPage.Explorer." + its version and as "FrontPage.Explorer.<major>.0")
// for as long as it runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "com/com_ptr.h"
#include "frontpage/application.h"
#include "frontpage/installation.h"
#include "office/command_bar_model.h"

namespace fp {

namespace detail {
struct AppState;
}

class RunningFrontPage {
 public:
  // Finds its themes folders and theme cache in the registry, as an installed FrontPage does.
  explicit RunningFrontPage(Generation generation = Generation::FrontPage2003);
  RunningFrontPage(Generation generation, Installation installation);
  ~RunningFrontPage();
  RunningFrontPage(const RunningFrontPage&) = delete;
  RunningFrontPage& operator=(const RunningFrontPage&) = delete;

  // What the add-ins are given as FrontPage's Application.
  com::ComPtr<Application> App() const { return m_application; }
  const Installation& Folders() const;
  // Its menu bar and toolbars (frontpage_bars.h), which the host shows and the add-ins add to.
  office::CommandBarModel& CommandBars() const;

  // Opens the web in a folder (a Windows path) in a web window of its own, which comes to the
  // front; opening an open web brings it to the front. Error 76 for a folder that does not exist.
  com::ComPtr<Web> OpenWeb(std::string_view folder);

  // How often vtiBringToTop was called, and what the host's main window does then.
  int TimesBroughtToTop() const;
  void SetBringToTopHandler(std::function<void()> handler);

 private:
  std::shared_ptr<detail::AppState> m_state;
  com::ComPtr<Application> m_application;
  std::uint32_t m_versionCookie = 0;
  std::uint32_t m_generationCookie = 0;
};

// Opens each page of the web's top folder and closes it again, as a person looking through the
// web does; FrontPage's theme cache then holds the themes those pages use.
void OpenEveryPage(const com::ComPtr<Web>& web);

}  // namespace fp
