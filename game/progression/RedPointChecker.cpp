/*
 * Keeps a dot object in step with one source in RedPointModel: enabling reads the current state
 * and subscribes, disabling unsubscribes. The first read does not call onRedPointChange; later
 * events do.
 */
#include "game/progression/RedPointChecker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/progression/RedPointModel.h"

ENGINE_REGISTER_COMPONENT(RedPointChecker);

void RedPointChecker::fields(engine::FieldVisitor& v) {
    v("RedType", RedType);
    v("redPoint", redPoint);
}

void RedPointChecker::onEnable() {
    RedPointModel& model = RedPointModel::Instance();
    RefreshShow(model.HasRedPoint(RedType));
    // RedType is public and may change while enabled, so the type subscribed to is kept for
    // onDisable to remove the handle from the right source.
    subscribedType_ = RedType;
    handle_ = model.AddListener(RedType, [this](RedPointObjBase& source) { OnRedPointChange(source); });
}

void RedPointChecker::onDisable() {
    if (handle_) {
        RedPointModel::Instance().RemoveListener(subscribedType_, handle_);
        handle_ = 0;
    }
}

void RedPointChecker::OnRedPointChange(RedPointObjBase& source) {
    const bool shown = source.HasRedPoint();
    RefreshShow(shown);
    if (onRedPointChange) {
        onRedPointChange(shown);
    }
}

void RedPointChecker::RefreshShow(bool value) {
    HasRedPoint = value;
    if (redPoint) {
        redPoint->setActive(value);
    }
}
