/*
 * Drives a glow's animation and mesh renderer together, and removes the glow from coins on
 * low-performance devices. awake chooses once: strip for such a coin, Reset for the rest. After
 * strip meshRenderer is empty, so SetVisible no longer touches a mesh.
 */
#include "game/fx/GlowNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/DeviceInfoNew.h"

#include <vector>

ENGINE_REGISTER_COMPONENT(GlowNew);

namespace {
// The match is case-sensitive: "coin_a" counts, "Coin" does not.
bool namedCoin(const engine::GameObject* object) {
    return object && object->name().find("coin") != std::string::npos;
}
} // namespace

void GlowNew::fields(engine::FieldVisitor& v) {
    v("meshRenderer", meshRenderer);
    v("anim", anim);
}

bool GlowNew::isLowEndCoin() const {
    if (DeviceInfoNew::Instance().performanceLevel != DeviceInfoNew::PerformanceLevel::Low) {
        return false;
    }
    const engine::GameObject* parent = gameObject().parent();
    // Looks at the parent and grandparent only; a glow nested deeper is not recognised as a
    // coin's.
    return namedCoin(parent) || (parent && namedCoin(parent->parent()));
}

void GlowNew::awake() {
    if (isLowEndCoin()) {
        strip();
        return;
    }
    Reset();
}

void GlowNew::strip() {
    auto& engine = engine::Engine::current();
    // The pointers are copied first so that destroying children cannot disturb the list being
    // walked.
    std::vector<engine::GameObject*> children;
    for (const auto& child : gameObject().children()) {
        children.push_back(child.get());
    }
    for (auto* child : children) {
        engine.destroy(*child);
    }
    // The renderer may sit on the glow object itself, which stays.
    auto* renderer = meshRenderer ? meshRenderer.get() : gameObject().getComponent<engine::MeshRenderer>();
    if (!anim) {
        anim = engine::Ref<engine::Animation>(gameObject().getComponent<engine::Animation>());
    }
    if (renderer) {
        // Disabling first hides the mesh whatever moment the destroy takes effect.
        renderer->setEnabled(false);
        setEnabled(false);
        engine.destroy(*renderer);
    }
    meshRenderer.reset();
}

void GlowNew::Reset() {
    if (!meshRenderer) {
        // References that are already set win; the search only fills empty ones.
        meshRenderer = engine::Ref<engine::MeshRenderer>(getComponentInChildren<engine::MeshRenderer>(true));
    }
    if (!anim) {
        anim = engine::Ref<engine::Animation>(getComponentInChildren<engine::Animation>(true));
    }
}

void GlowNew::SetVisible(bool visible) {
    if (auto* a = anim.get()) {
        if (visible) {
            a->play();
        } else {
            a->stop();
        }
    }
    // The component's own enabled state follows the mesh, and stays as it is when there is no
    // renderer.
    if (auto* r = meshRenderer.get()) {
        r->setEnabled(visible);
        setEnabled(visible);
    }
}
