#pragma once

// The identifiers of the material and global shader properties the effects drive, each
// the property named by an underscore and the field's name, looked up once.
class ShadersNew {
public:
    static const ShadersNew& Instance();

    int MainTex, ClipTex, ClipDown, MainColor, ClipUp, Color, ClipSharpness, TintColor, OffsetYRate, Falloff,
        OffsetXRate, TintValue, HeightRate, Factor, WidthRate, SkyGradientTopColor, SkyGradientBottomColor,
        IsOpenFlowLight, FlowLightOffset, FogSilhouetteColor, ShiftColor, Fade, SkyGradientOffset, TimeOfDay,
        BrightnessFactor, NoTwistLength, TwistStrengh;

private:
    ShadersNew();
};
