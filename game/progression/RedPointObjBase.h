#pragma once

#include "engine/core/Event.h"
#include "game/progression/RedPointType.h"

// One red-dot source: decides from game state whether its dot shows and tells its
// listeners when the state is switched from outside.
class RedPointObjBase {
public:
    using Listener = std::function<void(RedPointObjBase&)>;

    virtual ~RedPointObjBase() = default;

    RedPointType RedType = RedPointType::Task;
    bool bBanRedPoint = false;
    bool hasRedPoint = false;

    virtual bool CheckHasRedPoint() = 0;
    virtual engine::EventHandle AddListener(Listener listener) {
        return RedPointEvent.subscribe(std::move(listener));
    }
    virtual void RemoveListener(engine::EventHandle handle) { RedPointEvent.unsubscribe(handle); }
    virtual void TriggerEvent() { RedPointEvent.raise(*this); }

    bool HasRedPoint() const { return !bBanRedPoint && hasRedPoint; }
    void HasRedPoint(bool value) { hasRedPoint = value; }
    bool Check() {
        hasRedPoint = CheckHasRedPoint();
        return HasRedPoint();
    }
    void SetBanRedPoint(bool ban) { bBanRedPoint = ban; }

protected:
    engine::Event<RedPointObjBase&> RedPointEvent;
};
