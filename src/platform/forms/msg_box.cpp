/*
 * Packs the arguments of MsgBox into a MessageBoxRequest and returns whatever result the current
 * toolkit gives for it. Results() is the one table of button sets: the limit on the default button
 * and the result of closing the box both come from it. The application title is a single
 * process-wide string, copied into a request when the caller's title is empty, so a later title
 * change does not reach a request already built.
 */
#include "forms/msg_box.h"

#include <algorithm>
#include <utility>

#include "forms/toolkit.h"

namespace forms {

namespace {

std::string& TitleStore() {
  static std::string title;
  return title;
}

}  // namespace

std::vector<int> MessageBoxRequest::Results() const {
  switch (buttons) {
    case vbOKCancel:
      return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
      return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
      return {vbYes, vbNo, vbCancel};
    case vbYesNo:
      return {vbYes, vbNo};
    case vbRetryCancel:
      return {vbRetry, vbCancel};
    default:
      return {vbOK};
  }
}

int MessageBoxRequest::CloseResult() const {
  const std::vector<int> results = Results();
  if (std::find(results.begin(), results.end(), vbCancel) != results.end()) return vbCancel;
  if (results.size() == 1) return vbOK;
  return 0;
}

MessageBoxRequest MakeMessageBoxRequest(std::string_view prompt, int style, std::string_view title) {
  MessageBoxRequest request;
  request.prompt = std::string(prompt);
  request.title = title.empty() ? ApplicationTitle() : std::string(title);
  // The style is split by bit masks: 292 (0x124) gives button set 4, icon 0x20 and default button
  // 1 + 1 = 2.
  request.buttons = style & 0xF;
  if (request.buttons > vbRetryCancel) request.buttons = vbOKOnly;
  request.icon = style & 0x70;
  const int count = static_cast<int>(request.Results().size());
  // Windows takes the first button when the style names one the box does not have.
  request.defaultButton = ((style & 0xF00) >> 8) + 1;
  if (request.defaultButton > count) request.defaultButton = 1;
  return request;
}

int MsgBox(std::string_view prompt, int style, std::string_view title) {
  return CurrentToolkit().ShowMessageBox(MakeMessageBoxRequest(prompt, style, title));
}

void SetApplicationTitle(std::string title) { TitleStore() = std::move(title); }

const std::string& ApplicationTitle() { return TitleStore(); }

}  // namespace forms
