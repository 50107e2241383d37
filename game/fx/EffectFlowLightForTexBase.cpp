/*
 * Steps a light sweep by writing an offset and an on/off switch into a material, then leaves the
 * restart to the subclass.
 */
#include "game/fx/EffectFlowLightForTexBase.h"

#include "game/fx/ShadersNew.h"

void EffectFlowLightForTexBase::fields(engine::FieldVisitor& v) {
    v("mUvStart", mUvStart);
    v("mUvSpeed", mUvSpeed);
    v("mCurMaterial", mCurMaterialName);
    v("mTimeInteval", mTimeInteval);
    v("mUvXMax", mUvXMax);
}

void EffectFlowLightForTexBase::resolveMaterial() {
    if (!mCurMaterial && !mCurMaterialName.empty()) {
        mCurMaterial = engine::Material::find(mCurMaterialName);
    }
}

void EffectFlowLightForTexBase::PlayOnceAgain() {
    mUvAdd = 0;
    mIsPlaying = true;
}

void EffectFlowLightForTexBase::UpdateMaterial(engine::Material& m) {
    const auto& ids = ShadersNew::Instance();
    if (!mIsPlaying) {
        // Written on every step of the pause too, so the band stays off until PlayOnceAgain.
        m.setFloat(ids.IsOpenFlowLight, 0);
        return;
    }
    // With the defaults, about 45 steps of 0.02 reach 0.9, moving the offset from -0.3 to about
    // 0.6.
    mUvAdd += mUvSpeed;
    m.setFloat(ids.FlowLightOffset, mUvAdd + mUvStart);
    m.setFloat(ids.IsOpenFlowLight, 1);
    if (mUvAdd >= mUvXMax) {
        mIsPlaying = false;
        m.setFloat(ids.IsOpenFlowLight, 0);
        scheduleRestart();
    }
}
