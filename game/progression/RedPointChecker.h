#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/progression/RedPointType.h"

#include <functional>

namespace engine {
class GameObject;
}
class RedPointObjBase;

// A menu button's red dot: shown while its source says something waits for the player,
// following the source's changes while the button is enabled.
class RedPointChecker : public engine::Component {
    ENGINE_COMPONENT(RedPointChecker)

    void fields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    void RefreshShow(bool value);
    void SetRedPointChangeCB(std::function<void(bool)> callback) { onRedPointChange = std::move(callback); }
    void OnRedPointChange(RedPointObjBase& source);

    RedPointType RedType = RedPointType::Task;
    bool HasRedPoint = false;
    engine::Ref<engine::GameObject> redPoint;
    std::function<void(bool)> onRedPointChange;

private:
    engine::EventHandle handle_ = 0;
    RedPointType subscribedType_ = RedPointType::Task;
};
