#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/fx/EffectBase.h"

#include <functional>
#include <map>
#include <vector>

// Ready particle effects by kind, each a child of this object. A request takes the first
// idle effect of its kind, or clones the kind's first one when all are busy (the pools
// never shrink), and plays it from a start to an end point.
class EffectManager : public engine::Component {
    ENGINE_COMPONENT(EffectManager)

    static EffectManager* Instance();

    void awake() override;
    void onDestroy() override;

    void PlayEffect(EffectType effectType, glm::vec3 start, glm::vec3 end, std::function<void()> onFinish);
    EffectBase* GetEffect(EffectType kind);
    bool CheckIsPlaying(EffectType kind) const;
    std::size_t PoolSize(EffectType kind) const;

    std::map<EffectType, std::vector<engine::Ref<EffectBase>>> dicType2Effect;
};
