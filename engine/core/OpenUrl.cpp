/*
 * Checks a web address and passes it as one argument to xdg-open, through either the installed
 * launcher or spawnDetached.
 */
#include "engine/core/OpenUrl.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {
namespace {

// argv must hold at least the program name. The pointers borrow its strings, which outlive the
// spawn call, and the closing null marks the end of the list. True means the process started, not
// that a page was shown.
bool spawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return false;
    }
    // Reaped in the background so the opener never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

OpenUrl::Launcher& launcher() {
    static OpenUrl::Launcher l;
    return l;
}

} // namespace

bool OpenUrl::isAcceptable(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web || url.size() > 2048) {
        return false;
    }
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
        // unsigned they pass.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) {
            return false;
        }
    }
    return true;
}

bool OpenUrl::open(std::string_view url) {
    if (!isAcceptable(url)) {
        Log::warning(Log::format("not opening \"", url, "\": only http and https addresses are opened"));
        return false;
    }
    const std::vector<std::string> argv = {"xdg-open", std::string(url)};
    const bool started = launcher() ? launcher()(argv) : spawnDetached(argv);
    if (!started) {
        Log::warning("could not start xdg-open to show " + std::string(url));
    }
    return started;
}

void OpenUrl::setLauncher(Launcher l) {
    launcher() = std::move(l);
}

} // namespace engine
