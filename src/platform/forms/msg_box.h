#pragma once
// VB's MsgBox over the current toolkit: the style is buttons + icon + default button, the
// result the pressed button (vbOK, vbCancel, vbYes, vbNo, ...).

#include <string>
#include <string_view>
#include <vector>

#include "forms/constants.h"

namespace forms {

struct MessageBoxRequest {
  std::string prompt;
  std::string title;
  int buttons = vbOKOnly;  // vbOKOnly ... vbRetryCancel
  int icon = 0;            // 0, vbCritical, vbQuestion, vbExclamation, vbInformation
  int defaultButton = 1;   // 1 to 3, the position among Results()

  // The results of the buttons, in the order the box shows them.
  std::vector<int> Results() const;
  // What closing the box by its frame or by Escape gives: Cancel when there is a Cancel
  // button, OK for an OK box; 0 when the box cannot be closed that way.
  int CloseResult() const;
};

MessageBoxRequest MakeMessageBoxRequest(std::string_view prompt, int style, std::string_view title);

// An empty title shows the application's title, as VB shows App.Title.
int MsgBox(std::string_view prompt, int style = vbOKOnly, std::string_view title = {});

void SetApplicationTitle(std::string title);
const std::string& ApplicationTitle();

}  // namespace forms
