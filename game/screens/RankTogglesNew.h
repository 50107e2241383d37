#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TopRunToggleNew;

// The fields of the leaderboard's tab switch.
class RankTogglesBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    engine::Ref<TopRunToggleNew> global;
    engine::Ref<TopRunToggleNew> vip;
    // "friend" in the template.
    engine::Ref<TopRunToggleNew> friendToggle;
};

// The leaderboard's three tabs: one on, the two others off.
class RankTogglesNew : public RankTogglesBase {
    ENGINE_COMPONENT(RankTogglesNew)

    void Global();
    void Vip();
    void Friend();
    void TestFunc() {}

private:
    void only(const engine::Ref<TopRunToggleNew>& on);
};
