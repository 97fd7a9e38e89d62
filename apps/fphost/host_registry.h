#pragma once
// What fphost reads from the registry of the prefix, as FrontPage does.

#include <string>

namespace fphost {

// The sample web that the prefix's setup makes in the user's "My Webs" folder.
std::string SampleWebFolder();

}  // namespace fphost
