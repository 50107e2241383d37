#pragma once

#include "engine/core/Component.h"
#include "game/progression/OnlineZoneNew.h"

#include <vector>

// The online-time zones of the scene, in deadline order, and the number of reached zones
// the menu button counts as waiting.
class OnlineRewardManagerNew : public engine::Component {
    ENGINE_COMPONENT(OnlineRewardManagerNew)
    void fields(engine::FieldVisitor& v) override { v("zones", zones); }
    void awake() override;
    void onDestroy() override;

    // The profile keeps four paid flags.
    static constexpr int NUMBER_OF_ONLINEZONE = 4;

    // The first manager made in the scene; found in the scene when none has woken yet.
    static OnlineRewardManagerNew* Instance();

    const std::vector<OnlineZoneNew>& Zones() const { return zones; }
    int ZoneCount() const { return static_cast<int>(zones.size()); }
    // Zones whose deadline the given online time has reached.
    int ReachedZones(int onlineSeconds) const;
    int PayedOut() const { return payedOut_; }
    void PayedOut(int value) { payedOut_ = value; }

    std::vector<OnlineZoneNew> zones;

private:
    int payedOut_ = 0;
};
