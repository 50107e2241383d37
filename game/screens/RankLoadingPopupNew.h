#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui_framework/UIBaseScreenNew.h"

namespace engine {
class TweenAlpha;
class UILabel;
} // namespace engine

// The fields of the popup shown while a leaderboard loads.
class RankLoadingPopupBase : public UIBaseScreenNew {
public:
    void fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::GameObject> bgBtn;
    engine::Ref<engine::UILabel> tipLbl;
    engine::Ref<engine::TweenAlpha> ta;
};

// "RankLoadingPopup": a loading tip that fades in and goes 4 seconds after its fade's
// delay; a touch anywhere on the background or the back key closes the popup.
class RankLoadingPopupNew : public RankLoadingPopupBase {
    ENGINE_COMPONENT(RankLoadingPopupNew)

    static constexpr const char* kName = "RankLoadingPopup";
    static constexpr float kTipSeconds = 4;

    void Init() override;
    void Show() override;
    void Hide() override;
    // The phone's back key; the desktop's Escape comes here through the controller.
    bool OnBackKey() override;

    void OnPress(bool pressed);

private:
    engine::Routine tipRoutine();
    void hideTip();

    engine::Subscription press_;
    engine::RoutineId tip_ = 0;
};
