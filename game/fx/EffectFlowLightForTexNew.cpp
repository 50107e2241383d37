/*
 * Hooks the sweep to a texture's or sprite's render callback, which hands over the material to
 * step. Awake picks the widget, subscribes and starts the first sweep; each later one comes from a
 * delayed call.
 */
#include "game/fx/EffectFlowLightForTexNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/core/DelayInvokeNew.h"

ENGINE_REGISTER_COMPONENT(EffectFlowLightForTexNew);

void EffectFlowLightForTexNew::awake() {
    resolveMaterial();
    // The callback and the delayed call hold a Ref instead of a bare pointer, so they do nothing
    // once the component is gone.
    engine::Ref<EffectFlowLightForTexNew> me(this);
    auto step = [me](engine::Material& m) {
        if (me) {
            me->UpdateMaterial(m);
        }
    };
    // A texture takes precedence when the object has both, and uses the found material itself, not
    // a copy.
    if (auto* texture = gameObject().getComponent<engine::UITexture>()) {
        widget_ = engine::Ref<engine::UIWidget>(texture);
        renderHandle_ = texture->onRender.subscribe(step);
        texture->setMaterial(mCurMaterial);
    } else if (auto* sprite = gameObject().getComponent<engine::UISprite>()) {
        widget_ = engine::Ref<engine::UIWidget>(sprite);
        renderHandle_ = sprite->onRender.subscribe(step);
        // Each sprite sweeps on its own copy: sprites of one atlas would otherwise share it.
        sprite->setMaterial(mCurMaterial ? std::make_shared<engine::Material>(*mCurMaterial) : nullptr);
    }
    mUvAdd = 0;
    mIsPlaying = true;
}

void EffectFlowLightForTexNew::onDestroy() {
    // A handle of 0 means awake found no widget to subscribe to.
    if (widget_ && renderHandle_) {
        widget_->onRender.unsubscribe(renderHandle_);
    }
}

void EffectFlowLightForTexNew::scheduleRestart() {
    engine::Ref<EffectFlowLightForTexNew> me(this);
    DelayInvokeNew::delayDo(
        [me] {
            if (me) {
                me->PlayOnceAgain();
            }
        },
        mTimeInteval, false);
}
