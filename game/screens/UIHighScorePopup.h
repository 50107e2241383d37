#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <vector>

namespace engine {
class GameObject;
class UIHitRect;
class UILabel;
} // namespace engine

// "HighScorePopup": the run's new best before the game-over count. It can be closed by a
// tap only after it has been up for a few seconds, so that the player sees it.
class UIHighScorePopup : public UIBaseScreenNew {
    ENGINE_COMPONENT(UIHighScorePopup)

    static constexpr const char* kName = "HighScorePopup";
    static constexpr float kCloseDelay = 3.0f;

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void onDestroy() override;

    void OnClickClose();
    bool CanClose() const;

    engine::Ref<engine::GameObject> star;
    engine::Ref<engine::GameObject> closeBg;
    engine::Ref<engine::UIHitRect> closeCollider;
    engine::Ref<engine::UILabel> clickExitTip;
    engine::Ref<engine::UILabel> score;
    engine::Ref<engine::UILabel> titleLabel;

private:
    engine::Routine AllowCloseLater();
    // The player's character standing in the popup, drawn over it.
    void ShowModel();
    void allowClose(bool allowed);

    std::vector<engine::Subscription> clicks_;
};
