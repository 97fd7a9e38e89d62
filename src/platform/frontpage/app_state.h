#pragma once
// What the running stand-in FrontPage holds: its installation, its open webs and its main
// window's requests to come to the front. The Application object and the automation server
// both work on it.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "frontpage/installation.h"
#include "frontpage/web_state.h"
#include "office/command_bar_model.h"

namespace fp::detail {

struct AppState {
  std::shared_ptr<const Installation> installation;
  // In the order they came to the front; the last one is the active web.
  std::vector<std::shared_ptr<WebState>> webs;
  std::shared_ptr<office::CommandBarModel> commandBars;
  int languageId = 1033;
  int timesBroughtToTop = 0;
  std::function<void()> onBringToTop;

  std::shared_ptr<WebState> ActiveWeb() const { return webs.empty() ? nullptr : webs.back(); }
  // The open web that holds `address`, or nothing.
  std::shared_ptr<WebState> WebHolding(std::string_view address) const;
};

}  // namespace fp::detail
