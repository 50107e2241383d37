#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateRef.h"

#include <glm/glm.hpp>

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

class UIHelmetUpdateLabelBase : public engine::Component {
public:
    static constexpr glm::vec3 SCROLL_TEXT_STARTOFFSET{0, -20, 0};
    static constexpr glm::vec3 SCROLL_TEXT_ENDOFFSET{0, 20, 0};
    void fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::UILabel> amountLabel;
    engine::Ref<engine::UISprite> blinkSprite;
    engine::TemplateRef scrollingLabelPrefab;
    int _lastAmountSet = -1;
    bool _countUpCoroutineRunning = false;
};

// How many hoverboards the player holds. A gain counts up one at a time, each step with
// a rising "+1" and a flash; a loss shows at once.
class UIHelmetUpdateLabelNew : public UIHelmetUpdateLabelBase {
    ENGINE_COMPONENT(UIHelmetUpdateLabelNew)

    static constexpr float kFlashRate = 4;
    static constexpr float kStepPause = 0.1f;

    void onEnable() override;
    void onDisable() override;
    void UpdateLabels();

private:
    static int CurrentCount();
    void ShowAmount(int amount);
    void SpawnPlusOne();
    engine::Routine CountUp();

    engine::Subscription _powerups;
};
