/*
 * At start, collects the active renderers and particle systems beneath the object. Each late
 * update then adds a layer offset to the queue of the target widget's draw call and writes the sum
 * to the collected materials. While the sum is unchanged, or the widget has no draw call, nothing
 * is written. Objects added beneath it after start are not followed.
 */
#include "game/fx/RenderQueueModifierNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/UIDrawCall.h"
#include "engine/ui/UIWidget.h"

#include <memory>

ENGINE_REGISTER_COMPONENT(RenderQueueModifierNew);

void RenderQueueModifierNew::fields(engine::FieldVisitor& v) {
    v("m_type", m_type);
    v("m_target", m_target);
}

void RenderQueueModifierNew::start() {
    _renderers.clear();
    for (auto* r : gameObject().getComponentsInChildren<engine::Renderer>(false)) {
        _renderers.emplace_back(r);
    }
    _particles.clear();
    for (auto* ps : gameObject().getComponentsInChildren<engine::ParticleSystem>(false)) {
        // A copy: the particle material is shared by every system that names it.
        if (auto m = ps->material()) {
            ps->setMaterial(std::make_shared<engine::Material>(*m));
        }
        _particles.emplace_back(ps);
    }
}

// For a widget at queue 3000, FRONT gives 3002, MID 3001 and BACK 2998; an unknown type is treated
// as BACK.
int RenderQueueModifierNew::offset() const {
    switch (m_type) {
    case RenderType::FRONT:
        return 2;
    case RenderType::MID:
        return 1;
    default:
        return -2;
    }
}

void RenderQueueModifierNew::lateUpdate() {
    const engine::UIDrawCall* dc = m_target ? m_target->drawCall() : nullptr;
    if (!dc) {
        return;
    }
    const int queue = dc->renderQueue + offset();
    // A material swapped in later keeps its own queue until the widget's next changes.
    if (queue == _lastQueue) {
        return;
    }
    _lastQueue = queue;
    for (auto& r : _renderers) {
        if (r) {
            for (auto& m : r->materials()) {
                if (m) {
                    m->setRenderQueue(queue);
                }
            }
        }
    }
    for (auto& ps : _particles) {
        if (auto m = ps ? ps->material() : nullptr) {
            m->setRenderQueue(queue);
        }
    }
}
