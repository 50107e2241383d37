#pragma once

#include <string>

namespace Remote {

// The advertising switch for one version of the game ("adsStateControl"). An empty
// version means the document named none.
struct VersionInfo {
    std::string version = "1.0.7";
    bool state = true;
};

} // namespace Remote
