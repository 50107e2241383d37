#pragma once

#include <string>

namespace engine {

enum class RuntimePlatform { Desktop = 0, Android = 1, IPhone = 2 };
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// What the platform tells about the running program and its device. The desktop build
// reports itself as a desktop with a network; tests pin other answers to walk the
// phone paths (a phone without signal, an Android device).
class Application {
public:
    static RuntimePlatform platform();
    static bool isAndroid() { return platform() == RuntimePlatform::Android; }
    static bool isIPhone() { return platform() == RuntimePlatform::IPhone; }
    static NetworkReachability internetReachability();
    // Stable per machine and never the raw machine id, which other programs may use.
    static const std::string& deviceUniqueIdentifier();

    static void setPlatform(RuntimePlatform platform);
    static void setInternetReachability(NetworkReachability reachability);
    // Back to what the machine reports (tests).
    static void resetForTests();
};

} // namespace engine
