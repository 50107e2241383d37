#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
class UILabel;
class UISprite;
} // namespace engine

// The in-run display's chest indicator: a chest icon flies in and the count ticks up by
// one; `OnPickedChest` is raised `delay` seconds after each showing begins, once.
class IngameChestPickedHelperNew : public engine::Component {
    ENGINE_COMPONENT(IngameChestPickedHelperNew)

    // Raised once per showing; the runner's renderer plays its chest pickup on it.
    inline static engine::Event<> OnPickedChest;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    void Show();
    void Hide();
    void ResetLabel();

    bool hasPlayAction = false;
    float frame = 0;
    engine::Ref<engine::Animation> iconAnim;
    int count = 0;
    engine::Ref<engine::ParticleSystem> followPs;
    float delay = 0.5f;
    engine::Ref<engine::UILabel> numberLbl;
    engine::Ref<engine::Animation> bgAnim;
    engine::Ref<engine::UISprite> boxSprite;
    // What the indicator shows; hidden rather than this object, so the chest event
    // still comes after the visuals are gone.
    engine::Ref<engine::GameObject> visual;

private:
    engine::Routine Showing();
    void Check();
    void SetVisible(bool visible);
    void ShowCount(int value);

    engine::RoutineId showing_ = 0;
};
