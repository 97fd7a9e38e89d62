#pragma once
// The Colorizer writes the source's format whatever the destination is called: a destination
// whose extension names another image format would be a file that lies about itself.

#include <string>

namespace tinctoria_cli {

// "" when `destination` may take what recolouring `nativeSource` writes, else why not. A source
// that cannot be read or is no image is left for the recolouring to report.
std::string DestinationFormatProblem(const std::string& nativeSource, const std::string& destination);

}  // namespace tinctoria_cli
