/*
 * Hands out particle effects from pools kept by kind, growing a pool when all its effects are
 * busy. Awake fills the pools from the child objects and publishes this manager in a static slot,
 * which Instance reads. PlayEffect goes through GetEffect, and an effect counts as free again as
 * soon as its particles are gone, with no call to return it.
 */
#include "game/fx/EffectManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(EffectManager);

namespace {
engine::Ref<EffectManager>& slot() {
    static engine::Ref<EffectManager> s;
    return s;
}

const char* kindName(EffectType kind) {
    switch (kind) {
    case EffectType::CoinBoomFly:
        return "CoinBoomFly";
    case EffectType::TailingAttraction:
        return "TailingAttraction";
    case EffectType::BoomStar:
        return "BoomStar";
    }
    return "?";
}
} // namespace

EffectManager* EffectManager::Instance() {
    // Searches only while the slot is empty, so a caller can reach the manager before its awake
    // has run.
    if (!slot() && engine::Engine::hasCurrent()) {
        slot() = engine::Ref<EffectManager>(engine::Engine::current().findObjectOfType<EffectManager>(true));
    }
    return slot().get();
}

void EffectManager::awake() {
    slot() = engine::Ref<EffectManager>(this);
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
        auto* effect = gameObject().child(i)->getComponent<EffectBase>();
        if (!effect) {
            engine::Log::error("an effect child without an effect component: " +
                               gameObject().child(i)->name());
            continue;
        }
        // Must come before the pool is chosen: InitiateEffect may set effectType, as CoinEffect
        // does, and the kind is read on the next line.
        effect->InitEffect();
        // A second child of a kind joins its pool rather than replacing it.
        dicType2Effect[effect->effectType].emplace_back(effect);
    }
}

void EffectManager::onDestroy() {
    // A manager that has since taken over the slot keeps it.
    if (slot().get() == this) {
        slot().reset();
    }
}

EffectBase* EffectManager::GetEffect(EffectType kind) {
    auto it = dicType2Effect.find(kind);
    // The first effect of a kind is the model for its copies, so a kind without one cannot be
    // served.
    if (it == dicType2Effect.end() || it->second.empty() || !it->second.front()) {
        engine::Log::error(std::string("没有找到特效类型为") + kindName(kind));
        return nullptr;
    }
    auto& pool = it->second;
    for (auto& effect : pool) {
        if (effect && !effect->IsPlaying()) {
            return effect.get();
        }
    }
    // Reached only when all are busy: with one effect in the pool, three overlapping requests
    // leave it holding three.
    engine::GameObject& copy =
        engine::Engine::current().instantiate(pool.front()->gameObject(), &gameObject());
    auto* effect = copy.getComponent<EffectBase>();
    if (!effect) {
        return nullptr;
    }
    // The copy needs its own setup, or its stop would not be reported and its callback would not
    // run.
    effect->InitEffect();
    pool.emplace_back(effect);
    return effect;
}

void EffectManager::PlayEffect(EffectType effectType, glm::vec3 start, glm::vec3 end,
                               std::function<void()> onFinish) {
    // When no effect can be supplied, nothing plays and onFinish is not called.
    if (EffectBase* effect = GetEffect(effectType)) {
        effect->PlayEffect(start, end, std::move(onFinish));
    }
}

bool EffectManager::CheckIsPlaying(EffectType kind) const {
    auto it = dicType2Effect.find(kind);
    // Asking about an unknown kind adds no empty pool to the map.
    if (it == dicType2Effect.end()) {
        return false;
    }
    for (const auto& effect : it->second) {
        if (effect && effect->IsPlaying()) {
            return true;
        }
    }
    return false;
}

std::size_t EffectManager::PoolSize(EffectType kind) const {
    auto it = dicType2Effect.find(kind);
    return it == dicType2Effect.end() ? 0 : it->second.size();
}
