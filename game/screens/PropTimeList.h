#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "game/core/PropTypeNew.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class ActivePropNew;
class PropTimeItem;

// The in-run display's timer rows: one per active timed power-up. A new row slides in at
// the top and pushes the older ones down; a row that runs out lets the older ones move up
// into its place. Idle rows wait in a pool for the rest of the scene.
class PropTimeList : public engine::Component {
    ENGINE_COMPONENT(PropTimeList)

    static constexpr const char* kRowTemplate = "Prefabs/DynamicLoad/PropTimeItem";

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    void PushPropTimeItem(const std::shared_ptr<ActivePropNew>& prop);
    void ClearAllItem();
    void OnTimeOver(PropTimeItem& item);
    // The row icon of a power-up kind; "" for kinds without a timer icon.
    static std::string SpriteName(PropTypeNew kind);

    float beginPos = 0;
    engine::Ref<engine::GameObject> content;
    engine::TemplateRef rowTemplate{kRowTemplate};
    float space = 192;
    float moveDuration = 0.5f;
    // Shown rows, oldest first.
    std::vector<engine::Ref<PropTimeItem>> lstPropTimeItem;

private:
    PropTimeItem* TakeRow();
    void SlideTo(PropTimeItem& row, float y);

    std::vector<engine::Ref<PropTimeItem>> pool_;
};
