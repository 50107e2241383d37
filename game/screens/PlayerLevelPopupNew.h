/*
 * Declares a popup whose labels are bound through fields() before awake() and Show() write to
 * them.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

// "PlayerLevelPopup": the player's level as the score multiplier, and the high score.
class PlayerLevelPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(PlayerLevelPopupNew)

    static constexpr const char* kName = "PlayerLevelPopup";

    // Visits the base screen's fields first, so its own bindings are kept.
    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void Show() override;

    engine::Ref<engine::UILabel> tip;
    engine::Ref<engine::UILabel> scoretip;
    engine::Ref<engine::UILabel> expDescripe;
    engine::Ref<engine::UILabel> highScoreTitle;
    // Holds the plain high score, without the "x" suffix that multiPleLabel gets.
    engine::Ref<engine::UILabel> scoreLabel;
    engine::Ref<engine::UILabel> multiPleLabel;
    engine::Ref<engine::UISprite> head;
};
