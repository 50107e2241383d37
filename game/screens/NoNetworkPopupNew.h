#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui_framework/UIBaseScreenNew.h"

namespace engine {
class TweenAlpha;
class UISprite;
} // namespace engine

// "NoNetworkPopup": a notice that fades in, stays and closes itself. It measures real
// time, so it closes while the game is paused too.
class NoNetworkPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(NoNetworkPopupNew)

    static constexpr float kShadeLow = 0.1f;
    static constexpr float kShadeHigh = 0.8f;

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void Hide() override;

    engine::Ref<engine::TweenAlpha> tweenAlpha;
    engine::Ref<engine::UISprite> background;
    float duartion = 1.5f;

private:
    engine::Routine FadeInAndClose();
    engine::Routine FadeOutAndHide();
    float FadeSeconds() const;
    void ShadeAlpha(float alpha);

    bool hiding_ = false;
};
