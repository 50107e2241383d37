/*
 * Resolves shader property names to integer ids once, so effects can set properties by id without
 * a name lookup each time. The table is built on the first Instance() call and is read-only from
 * then on.
 */
#include "game/fx/ShadersNew.h"

#include "engine/render/Shader.h"

namespace {
int id(const char* name) {
    return engine::Shader::propertyToId(name);
}
} // namespace

const ShadersNew& ShadersNew::Instance() {
    static const ShadersNew table;
    return table;
}

// A field added to the header needs its own entry here, or it holds no property id. Fields are
// initialised in the header's order, whatever the order of this list.
ShadersNew::ShadersNew()
    : MainTex(id("_MainTex")), ClipTex(id("_ClipTex")), ClipDown(id("_ClipDown")),
      MainColor(id("_MainColor")), ClipUp(id("_ClipUp")), Color(id("_Color")),
      ClipSharpness(id("_ClipSharpness")), TintColor(id("_TintColor")), OffsetYRate(id("_OffsetYRate")),
      Falloff(id("_Falloff")), OffsetXRate(id("_OffsetXRate")), TintValue(id("_TintValue")),
      HeightRate(id("_HeightRate")), Factor(id("_Factor")), WidthRate(id("_WidthRate")),
      SkyGradientTopColor(id("_SkyGradientTopColor")), SkyGradientBottomColor(id("_SkyGradientBottomColor")),
      IsOpenFlowLight(id("_IsOpenFlowLight")), FlowLightOffset(id("_FlowLightOffset")),
      FogSilhouetteColor(id("_FogSilhouetteColor")), ShiftColor(id("_ShiftColor")), Fade(id("_Fade")),
      SkyGradientOffset(id("_SkyGradientOffset")), TimeOfDay(id("_TimeOfDay")),
      BrightnessFactor(id("_BrightnessFactor")), NoTwistLength(id("_NoTwistLength")),
      TwistStrengh(id("_TwistStrengh")) {}
