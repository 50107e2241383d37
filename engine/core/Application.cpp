/*
 * Answers questions about the platform, network and device from one shared state whose two values
 * stay empty until a setter pins them. While a value is empty, its getter falls back to a desktop
 * on a local network. The device id ignores that state and is computed once per run.
 */
#include "engine/core/Application.h"

#include "engine/io/Crypto.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace engine {
namespace {

struct State {
    std::optional<RuntimePlatform> platform;
    std::optional<NetworkReachability> reachability;
};

State& state() {
    static State s;
    return s;
}

std::string machineId() {
    // A file that is missing or has a blank first line falls through to the next; machines with
    // neither share the fixed name.
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) {
            return id;
        }
    }
    return "runner-desktop";
}

} // namespace

RuntimePlatform Application::platform() {
    return state().platform.value_or(RuntimePlatform::Desktop);
}

NetworkReachability Application::internetReachability() {
    return state().reachability.value_or(NetworkReachability::ReachableViaLocalAreaNetwork);
}

const std::string& Application::deviceUniqueIdentifier() {
    // Hashed with the program's own salt, so the id names the device to this game only.
    static const std::string id = Crypto::sha1Hex("runner-device:" + machineId());
    return id;
}

void Application::setPlatform(RuntimePlatform platform) {
    state().platform = platform;
}

void Application::setInternetReachability(NetworkReachability reachability) {
    state().reachability = reachability;
}

void Application::resetForTests() {
    state() = State{};
}

} // namespace engine
