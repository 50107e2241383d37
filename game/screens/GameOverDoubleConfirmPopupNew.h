#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <vector>

namespace engine {
class GameObject;
class UILabel;
class UIToggle;
} // namespace engine

// The "watch a video to double the coins?" confirmation of the game-over screen, with its
// do-not-remind switch kept in the profile. Nothing in the game opens it.
class GameOverDoubleConfirmPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(GameOverDoubleConfirmPopupNew)

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void onDestroy() override;

    engine::Ref<engine::UIToggle> toggle;
    engine::Ref<engine::UILabel> titleLbl;
    engine::Ref<engine::GameObject> confirmGo;
    engine::Ref<engine::UILabel> descriptionLbl;
    engine::Ref<engine::UILabel> reminderLbl;
    engine::Ref<engine::UILabel> watchLbl;

private:
    std::vector<engine::Subscription> subscriptions_;
};
