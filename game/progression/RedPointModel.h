#pragma once

#include "game/progression/RedPointObjBase.h"

#include <map>
#include <memory>

// The registry of red-dot sources, one per type, made on first use.
class RedPointModel {
public:
    static RedPointModel& Instance();
    static void ResetInstance();

    // The handle removes the listener again; 0 when the type has no source.
    engine::EventHandle AddListener(RedPointType type, RedPointObjBase::Listener listener);
    void RemoveListener(RedPointType type, engine::EventHandle handle);
    RedPointObjBase* GetRedPointObj(RedPointType type);
    bool HasRedPoint(RedPointType type);
    void ChangeRedPointState(RedPointType type, bool hasRedPoint);
    bool CreateRedPointObj(RedPointType type);

private:
    std::map<RedPointType, std::unique_ptr<RedPointObjBase>> dicType2RedPoint;
};
