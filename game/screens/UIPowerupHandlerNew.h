#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

#include <glm/glm.hpp>
#include <vector>

class UIPowerupHelperNew;

// Fields of the bottom-corner power-up layout.
class UIPowerupHandlerBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    engine::TemplateRef PowerupPrefab{"Prefabs/DynamicLoad/PowerupSlot"};
    int _bottomOffset = 5;
    int _screenOffset = 26;
    // Made on demand and kept for the scene.
    std::vector<engine::Ref<UIPowerupHelperNew>> _powerupSlots;
    glm::vec3 _offScreenPosition{0, -1000, 0};
};

// Lays the run's active power-ups out in two columns at the bottom corners of the screen,
// the newest first, and parks the slots it does not need off screen.
class UIPowerupHandlerNew : public UIPowerupHandlerBase {
    ENGINE_COMPONENT(UIPowerupHandlerNew)

    // Extra height above the bottom edge on phones with a notch bar at the bottom.
    static constexpr int kNotchOffset = 102;

    void update() override;
    // Where the container of a slot on the right (odd slots) or left side goes when it shows
    // list index `i`; `halfIcon`, `sliderWidth` and `iconHeight` are the slot's measures.
    glm::vec3 SlotPosition(bool right, int i, int halfIcon, int sliderWidth, int iconHeight) const;

private:
    UIPowerupHelperNew* MakeSlot(std::size_t k);
};
