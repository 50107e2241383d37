#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens a web page in the system browser by starting "xdg-open" with the address as its
// one argument: no shell is involved, so nothing in the address is ever run as a command.
// Only http and https addresses of printable characters without spaces are opened.
class OpenUrl {
public:
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // False when the address is refused or the program cannot be started.
    static bool open(std::string_view url);
    static bool isAcceptable(std::string_view url);
    // Tests see the argument list instead of a browser starting; an empty launcher
    // restores the real one.
    static void setLauncher(Launcher launcher);
};

} // namespace engine
