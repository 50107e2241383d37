#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class UISprite;
} // namespace engine

// The main menu's mission button: opens the mission popup and shows its tip once for a
// new set, or while a completed mission's reward waits; it wiggles when the level rises.
class TaskHelperNew : public engine::Component {
    ENGINE_COMPONENT(TaskHelperNew)

    static constexpr const char* kTipTaskSetKey = "TipTaskSet";

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void CheckTipShow();
    void OnClickTask();
    void PlayAnim();

    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::UISprite> tip;

private:
    void setTip(bool visible);

    engine::Subscription click_;
    engine::Subscription levelChanged_;
};
