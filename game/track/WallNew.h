#pragma once

#include "game/track/BaseONew.h"

#include <string>

// A wall section the runner can run along; near it, a hint tells a new player how.
class WallNew : public BaseONew {
    ENGINE_COMPONENT(WallNew)
    enum class SwipeDir { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };

    std::string cityName;
    std::string text;
    int trackIndex = 0;
    SwipeDir swipeDir = SwipeDir::Left;
    bool hasShowMesh = false;
    bool willShowMesh = false;
    bool displayText = true;
    bool displayMesh = true;
    float distance = 0;
    float maxDistance = 100;
    float height = 0;
    float meshDir = 0;
    float time = 1;
    engine::Ref<engine::Component> bCollider;
    // The arrow that points a new player at the wall; it sways towards it every `time`
    // seconds while the hint is up.
    engine::Ref<engine::GameObject> arrow;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void update() override;
    void OnTrigger();
    bool CanSwipe() const;
    float Height() const { return height; }
    // Whether a runner standing at `position` is beside the wall, where a swipe towards it
    // starts the run along it.
    bool Contains(const glm::vec3& position) const;
    // Lets the wall's touch zone fire again (it fires once per laying on the first run).
    void EnableCollider();
    // Front z of the wall's collider, the start of the run along it.
    float FrontZ() const;

private:
    void ShowArrow(bool on);
    void SwayArrow();

    glm::vec3 arrowRest_{0};
    float arrowClock_ = 0;
};
