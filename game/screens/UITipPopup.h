#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui_framework/UIBaseScreenNew.h"

namespace engine {
class UILabel;
class UIWidget;
} // namespace engine

// "TipPopup": tells the player that a video could not be loaded; fades in, stays a
// moment, fades out and closes itself.
class UITipPopup : public UIBaseScreenNew {
    ENGINE_COMPONENT(UITipPopup)

    static constexpr const char* kName = "TipPopup";
    static constexpr const char* kText = "Ad loading failed!";
    static constexpr float kStaySeconds = 0.8f;

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    // Fades out at once and closes.
    void AutoClose();

    engine::Ref<engine::UIWidget> tip;
    engine::Ref<engine::UILabel> tipLabel;
    float ShowTime = 0.3f;

private:
    engine::Routine ShowThenClose();
    engine::Routine Fade(float begin, float end);
    engine::Routine FadeOutAndClose();
    void SetAlpha(float alpha);
};
