/*
 * Steps the sweep once per update on the renderer's material. Awake installs the copy and starts
 * the first sweep; later ones come from a routine that waits out the pause.
 */
#include "game/fx/EffectFlowLoightForMeshNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/DelayInvokeNew.h"

ENGINE_REGISTER_COMPONENT(EffectFlowLoightForMeshNew);

void EffectFlowLoightForMeshNew::fields(engine::FieldVisitor& v) {
    EffectFlowLightForTexBase::fields(v);
    v("render", render);
}

void EffectFlowLoightForMeshNew::awake() {
    resolveMaterial();
    // A renderer set through the fields is kept; otherwise the one on this object is used.
    if (!render) {
        render = engine::Ref<engine::Renderer>(gameObject().getComponent<engine::Renderer>());
    }
    // The copy keeps this mesh's offset and switch from showing on other users of the named
    // material.
    if (render && mCurMaterial) {
        render->setSharedMaterial(std::make_shared<engine::Material>(*mCurMaterial));
    }
    mUvAdd = 0;
    mIsPlaying = true;
}

void EffectFlowLoightForMeshNew::update() {
    if (render) {
        if (auto m = render->sharedMaterial()) {
            UpdateMaterial(*m);
        }
    }
}

void EffectFlowLoightForMeshNew::scheduleRestart() {
    engine::Ref<EffectFlowLoightForMeshNew> me(this);
    // The wait runs as a routine of this component, unlike the widget variant's.
    startRoutine(DelayInvokeNew::start(
        [me] {
            if (me) {
                me->PlayOnceAgain();
            }
        },
        mTimeInteval));
}
