/*
 * Sets the sky's gradient and keeps the sky object in step with the camera. SetSkyBox chooses a
 * pair of colours and writes it to both the global shader properties and the render settings, so
 * the two agree. lateUpdate moves DaySky, and a routine started in awake removes the start-up sky
 * after its delay. Instance() gives null until a manager's awake has run.
 */
#include "game/fx/SkyBoxManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "game/fx/ShadersNew.h"

ENGINE_REGISTER_COMPONENT(SkyBoxManager);

namespace {
engine::Ref<SkyBoxManager>& slot() {
    static engine::Ref<SkyBoxManager> s;
    return s;
}

engine::Color mix(const engine::Color& a, const engine::Color& b) {
    // A plain average with full alpha, used for the horizon: the default day colours give (0.575,
    // 0.76, 0.975, 1).
    return engine::Color((a.r + b.r) * 0.5f, (a.g + b.g) * 0.5f, (a.b + b.b) * 0.5f, 1);
}
} // namespace

SkyBoxManager* SkyBoxManager::Instance() {
    return slot().get();
}

void SkyBoxManager::fields(engine::FieldVisitor& v) {
    v("DaySky", DaySky);
    v("DuskSky", DuskSky);
    v("DarkSky", DarkSky);
    v("DaySkyTopColor", DaySkyTopColor);
    v("DaySkyBottomColor", DaySkyBottomColor);
    v("DuskSkyTopColor", DuskSkyTopColor);
    v("DuskSkyBottomColor", DuskSkyBottomColor);
    v("DarkSkyTopColor", DarkSkyTopColor);
    v("DarkSkyBottomColor", DarkSkyBottomColor);
    v("startSkyBox", startSkyBox);
    v("characterCM", characterCM);
}

void SkyBoxManager::awake() {
    slot() = engine::Ref<SkyBoxManager>(this);
    CurrentDayTime = static_cast<int>(DayTimeType::Dusk);
    if (DaySky) {
        DaySky->setActive(true);
    }
    if (!characterCM) {
        characterCM = engine::Ref<engine::Camera>(engine::Camera::main());
    }
    if (startSkyBox) {
        startRoutine(dropStartSky());
    }
}

void SkyBoxManager::onDestroy() {
    // A newer manager may have taken the slot in its awake; clearing it then would hide the live
    // one.
    if (slot().get() == this) {
        slot().reset();
    }
}

engine::Routine SkyBoxManager::dropStartSky() {
    co_await engine::seconds(kStartSkyLifetime);
    // The object may have been destroyed during the wait.
    if (startSkyBox) {
        engine::Engine::current().destroy(*startSkyBox);
    }
}

void SkyBoxManager::lateUpdate() {
    // There may be no main camera yet at awake, so the search is repeated until one is found.
    if (!characterCM) {
        characterCM = engine::Ref<engine::Camera>(engine::Camera::main());
    }
    if (DaySky && characterCM) {
        // Only the depth follows the camera, so the horizon never drifts sideways or up.
        const float z = characterCM->transform().position().z;
        // With the camera at z 100 the sky sits at z 1090.
        DaySky->transform().setPosition(glm::vec3(0, kSkyHeight, z + kSkyAhead));
    }
}

void SkyBoxManager::SetSkyBox(int dayTime) {
    CurrentDayTime = dayTime;
    const engine::Color* top = &DaySkyTopColor;
    const engine::Color* bottom = &DaySkyBottomColor;
    if (dayTime == static_cast<int>(DayTimeType::Dark)) {
        top = &DarkSkyTopColor;
        bottom = &DarkSkyBottomColor;
    } else if (dayTime == static_cast<int>(DayTimeType::Dusk)) {
        top = &DuskSkyTopColor;
        bottom = &DuskSkyBottomColor;
    }
    engine::Shader::setGlobalColor(ShadersNew::Instance().SkyGradientTopColor, *top);
    engine::Shader::setGlobalColor(ShadersNew::Instance().SkyGradientBottomColor, *bottom);
    engine::RenderSettings::skyMode = engine::SkyMode::Gradient;
    engine::RenderSettings::skyTop = *top;
    engine::RenderSettings::skyHorizon = mix(*top, *bottom);
    engine::RenderSettings::skyBottom = *bottom;
}
