#pragma once
// Notices the user can ask not to see again.

#include <string>

namespace modSharedCode {

// Shows `message` in the notice dialog, titled `title`, with the icon of `icon` (16 stop,
// 32 question, 64 information). False when the user ticked "Don't show this message again".
bool ShowNotice(const std::string& message, const std::string& title, int icon);

}  // namespace modSharedCode
