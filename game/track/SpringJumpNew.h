#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/PropTypeNew.h"
#include "game/track/PowerupStateNew.h"

#include <string>
#include <vector>

class IPickupNew;
namespace engine {
class GameObject;
}

// The spring jump: one long, high jump along a height curve, with rows of coins along
// the arc and, when the pickup asks for it, a mystery box with one weighted pickup just
// beyond the landing. A swipe down cuts it short into a roll.
class SpringJumpNew : public PowerupStateNew {
    ENGINE_COMPONENT(SpringJumpNew)

    struct pickupWeight {
        std::string pickupName;
        PropTypeNew type = PropTypeNew::_notset;
        void fields(engine::FieldVisitor& v) {
            v("pickupName", pickupName);
            v("type", type);
        }
    };

    bool willShowPickup = true;
    std::vector<engine::Ref<IPickupNew>> weightedList;
    bool reachedHangtime = false;
    std::vector<engine::Ref<IPickupNew>> list;
    float jumpHeight = 95;
    engine::AnimationCurve curve;
    float jumpDistance = 800;
    float fadeInPosition = 0.1f;
    float hangtimePosition = 0.5f;
    bool isActive = false;
    PropTypeNew powerType = PropTypeNew::springJump;
    std::vector<pickupWeight> weightList;
    int rows = 5;
    std::string mysteryBoxPrefab;
    engine::Ref<engine::GameObject> mysteryBox;
    int endRowPosition = 1;
    int startRowPosition = 1;

    engine::Event<> OnStop;
    engine::Event<> OnHangtime;
    engine::Event<> OnStart;

    void fields(engine::FieldVisitor& v) override;
    static SpringJumpNew* Instance();

    void awake() override;
    void onDestroy() override;

    void HandleSwipe(SwipeDirNew swipeDir) override;
    bool PauseActiveModifiers() const override { return true; }
    engine::Routine Begin() override;

    void Stop();
    void EndSpring();
    void WillShowPickup(bool show) { willShowPickup = show; }
    void NotifyOnStart() { OnStart.raise(); }
    void NotifyOnStop() { OnStop.raise(); }
    void NotifyHangtime() { OnHangtime.raise(); }
    void ResetPickup();

protected:
    void Register(GameNew& game) override;

private:
    void StartJump();
    void ShowMysteryBox(int column, float endZ);
    engine::Routine RemovePickups(float endPosition);
    void MakeMysteryBox();

    glm::vec3 start_{0};
    float endZ_ = 0;
    float speed_ = 0;
    engine::EventHandle menuHandle_ = 0;
};
