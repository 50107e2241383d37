#pragma once

#include "engine/core/Routine.h"
#include "game/core/IRemoteConfigSource.h"

#include <functional>
#include <string>

// What start-up and the core tools need of the platform SDK. The SDK layer builds on the
// core, so the core cannot name its gateway: the gateway installs itself here when the
// program starts, and the loading sequence reaches it through this.
class ISDKGateway : public Remote::IRemoteConfigSource {
public:
    struct Installation {
        // The live gateway; it may be made anew after a reset, so it is asked for each time.
        std::function<ISDKGateway&()> instance;
        // Drops the gateway and everything it brought up (tests).
        std::function<void()> reset;
    };

    static void Install(Installation installation);
    // The installed gateway, or nullptr in a program built without the SDK layer.
    static ISDKGateway* Installed();
    static void ResetInstalledForTests();
    // The developer tools' switch: off where no gateway is installed.
    static bool DevToolsOn();

    // The start-up routine the loading scene waits on before it loads any scene.
    virtual engine::Routine InitSDK() = 0;
    // Queues an analytics event with one field, at the base level.
    virtual void TrackStartUpEvent(const std::string& eventName, const std::string& field,
                                   const std::string& value) = 0;
    virtual void TrackStartUpEvent(const std::string& eventName, const std::string& field, double value) = 0;
    // Whether the developer tools are switched on in this build.
    virtual bool IsAddGM() const = 0;
};
