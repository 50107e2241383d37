#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

// What a new level brings, one kind per item of the level-up popup.
enum class LevelUpAwardType { newChar = 0, newScreen = 1, scoreMultiple = 2, newHelmet = 3 };

// One item of the level-up popup: a title, a line under it and an icon.
class LevelUpAwardUINew : public engine::Component {
    ENGINE_COMPONENT(LevelUpAwardUINew)

    void fields(engine::FieldVisitor& v) override;
    void InitInfo(LevelUpAwardType type);

    engine::Ref<engine::UILabel> title;
    engine::Ref<engine::UILabel> bottom;
    engine::Ref<engine::UISprite> icon;
};
