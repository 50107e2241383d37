#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class UIButton;
} // namespace engine

// A lucky-wheel button: a mark while a free spin waits, checked every `interval` + 1
// frames rather than each frame. A tap opens the wheel; on the game-over screen
// (`gameOver`) it opens the wheel's game-over form, whose spin is the video's.
class LotteryHelperNew : public engine::Component {
    ENGINE_COMPONENT(LotteryHelperNew)

public:
    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void update() override;
    void OnClick();

    engine::Ref<engine::GameObject> tip;
    int frame = 0;
    int interval = 30;
    engine::Ref<engine::UIButton> button;
    bool gameOver = false;

private:
    void refreshTip();
};
