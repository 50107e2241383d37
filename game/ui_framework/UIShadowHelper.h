#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

// Keeps a shadow copy of a widget (a sprite or a label) one depth below it at a fixed
// offset; each kind copies what it needs of the front in `withUpdate`.
template <class W> class UIShadowHelper : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override {
        v("shadow", shadow);
        v("updateDynamically", updateDynamically);
        v("shadowOffset", shadowOffset);
        v("frontColor", frontColor);
        v("shadowColor", shadowColor);
    }

    void awake() override {
        _front = engine::Ref<W>(getComponent<W>());
        if (shadow && _front && shadow.get() != _front.get()) {
            shadow->setDepth(_front->depth() - 1);
            shadow->gameObject().setName(gameObject().name() + "Shadow");
        }
    }
    void onEnable() override { setShadowActive(true); }
    void onDisable() override { setShadowActive(false); }
    void start() override { UpdateT(); }
    void update() override {
        if (shadow && shadow.get() == _front.get()) {
            engine::Log::error(
                engine::Log::format("front and shadow label are the same! (", gameObject().name(), ")"));
            shadow = engine::Ref<W>();
        }
        if (updateDynamically) {
            UpdateT();
        }
    }

    void UpdateNow() { UpdateT(); }
    void UpdateT() {
        if (!shadow || !_front) {
            return;
        }
        withUpdate();
        shadow->setDepth(_front->depth() - 1);
        shadow->transform().setLocalPosition(_front->transform().localPosition() + shadowOffset);
    }

    engine::Ref<W> shadow;
    bool updateDynamically = false;
    glm::vec3 shadowOffset{0};
    // The colours the kinds give the front and the shadow.
    engine::Color frontColor = engine::Color::white();
    engine::Color shadowColor{1, 0, 1, 1};

protected:
    virtual void withUpdate() {}
    // Colours differ when their four channels are apart by more than a rounding error.
    static bool differs(const engine::Color& a, const engine::Color& b) {
        const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
        return dr * dr + dg * dg + db * db + da * da >= 9.9999994e-11f;
    }

    engine::Ref<W> _front;

private:
    void setShadowActive(bool on) {
        if (shadow && shadow.get() != _front.get()) {
            shadow->gameObject().setActive(on);
        }
    }
};
