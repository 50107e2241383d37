/*
 * On waking, hands the gold glow's material, colour and falloff to the shared colouring helper,
 * then sets the global fog colour and the main camera's background. The values are applied once,
 * so changing a field afterwards does nothing by itself.
 */
#include "game/fx/OnlyOneThemeNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/fx/InitAssetsNew.h"
#include "game/run/CameraCullingNew.h"

ENGINE_REGISTER_COMPONENT(OnlyOneThemeNew);

void OnlyOneThemeNew::fields(engine::FieldVisitor& v) {
    v("fogColor", fogColor);
    v("cameraCulling", cameraCulling);
    v("fogGradientTop", fogGradientTop);
    v("glowGoldFalloff", glowGoldFalloff);
    v("fogGradientBottom", fogGradientBottom);
    v("glowGoldColor", glowGoldColor);
    v("fogSilhouetteColor", fogSilhouetteColor);
    v("glowGold", glowGold);
    v("fogGradientOffset", fogGradientOffset);
}

void OnlyOneThemeNew::awake() {
    engine::Log::info("OnlyOneThemeNew:" + gameObject().name());
    // An empty name gives a null material, which is still passed on with the colour, falloff and
    // culling.
    auto glow = glowGold.empty() ? nullptr : engine::Material::find(glowGold);
    InitAssetsNew::ColourGlow(glow.get(), glowGoldColor, glowGoldFalloff, cameraCulling);
    engine::RenderSettings::fogColor = fogColor;
    // A scene may have no main camera at this point; the glow and fog are coloured regardless.
    if (auto* camera = engine::Camera::main()) {
        camera->backgroundColor = fogGradientBottom;
    }
    engine::Resources::unloadUnusedAssets();
}
