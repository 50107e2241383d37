#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/TimeCoolDownNew.h"

#include <optional>

namespace engine {
class UIHitRect;
class UILabel;
class UISprite;
} // namespace engine

// The free-video reward button: it shows what a video pays and follows its own cool-down,
// open (collect shown, tap on) or counting (time shown, tap off). What a tap does and who
// starts the cool-down are bound in its template.
class RestorePurchaseHelperNew : public engine::Component {
    ENGINE_COMPONENT(RestorePurchaseHelperNew)

    static constexpr const char* kCoolDownKey = "RestorePurchaseHelperNew";
    static constexpr int kCoolDownSeconds = 10;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void update() override;

    TimeCoolDownNew& coolDown();

    engine::Ref<engine::UILabel> titleLbl, keyCountLbl, coinCountLbl, freeLbl, timeLbl, collectLbl;
    engine::Ref<engine::UISprite> fillSpr, videoSpr;
    engine::Ref<engine::UIHitRect> buttonCollider;

private:
    void showOpen(bool open);

    std::optional<TimeCoolDownNew> coolDown_;
};
