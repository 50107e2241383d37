/*
 * Runs a full-screen flash as a small state machine. SetToAndThenBack stores colour and durations,
 * enables the component and takes the first step; update then drives Step until the state is None
 * and the component is switched off. factor is the progress of the current phase, and the tint
 * follows from it: falling in FadeIn, untouched in White, rising in FadeOut.
 */
#include "game/run/CameraCullingNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/fx/ShadersNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(CameraCullingNew);

namespace {

int colorId() {
    return ShadersNew::Instance().Color;
}

int tintId() {
    return ShadersNew::Instance().TintValue;
}

// The share of a phase that `dt` covers; a phase without length is over at once.
float share(float dt, float duration) {
    return duration > 0 ? dt / duration : 1.0f;
}

} // namespace

void CameraCullingNew::makeMaterial() {
    if (mat) {
        return;
    }
    // If the shader is not found, mat stays empty and the next flash tries again; the phases still
    // run, without a tint to set.
    if (auto shader = engine::Shader::find(fadeShader)) {
        mat = std::make_shared<engine::Material>(std::move(shader), "CameraFade");
    }
}

void CameraCullingNew::start() {
    makeMaterial();
    // Nothing to draw until the first flash, unless one began before the camera started.
    if (state == FadeState::None) {
        setEnabled(false);
    }
}

void CameraCullingNew::update() {
    Step(engine::Time::deltaTime());
}

void CameraCullingNew::TransparentFXCullingDistance(float distance) {
    // The list is public, so its full length is restored before the layer is used as an index.
    distances.resize(kLayerCount, 0.0f);
    distances[kTransparentFXLayer] = distance;
    if (auto* camera = getComponent<engine::Camera>()) {
        camera->setLayerCullDistances(distances);
    }
}

void CameraCullingNew::SetToAndThenBack(const engine::Color& color, float fadeUp, float hold,
                                        float fadeDown) {
    makeMaterial();
    setEnabled(true);
    fadeup = fadeUp;
    ing = hold;
    fadedown = fadeDown;
    if (mat) {
        mat->setColor(colorId(), color);
    }
    setTint(1);
    factor = 0;
    state = FadeState::FadeIn;
    Step(engine::Time::deltaTime());
}

void CameraCullingNew::SetToAndThenBack(const FadeDataNew& fadeData) {
    SetToAndThenBack(fadeData.color, fadeData.fadeInDuration, fadeData.onDuration, fadeData.fadeOutDuration);
}

FadeDataNew CameraCullingNew::SetToAndThenBack() {
    SetToAndThenBack(defaultFadeData);
    return defaultFadeData;
}

void CameraCullingNew::Step(float dt) {
    switch (state) {
    case FadeState::FadeIn:
        factor += share(dt, fadeup);
        setTint(1 - factor);
        if (factor >= 1) {
            // The hold starts in the same frame.
            state = FadeState::White;
            factor = share(dt, ing);
        }
        break;
    case FadeState::White:
        if (factor < 1) {
            factor += share(dt, ing);
        } else {
            state = FadeState::FadeOut;
            // Capped at 1, so a fade without length restores the plain image in this step; the
            // next step then ends the flash.
            factor = std::min(share(dt, fadedown), 1.0f);
            setTint(factor);
        }
        break;
    case FadeState::FadeOut:
        if (factor < 1) {
            factor = std::min(factor + share(dt, fadedown), 1.0f);
            setTint(factor);
        } else {
            state = FadeState::None;
            factor = 0;
            setEnabled(false);
        }
        break;
    case FadeState::None:
        setEnabled(false);
        break;
    }
}

float CameraCullingNew::Tint() const {
    // Without a material there is no tint, so the plain image's value is reported.
    return mat ? mat->getFloat(tintId()) : 1.0f;
}

void CameraCullingNew::setTint(float tint) {
    if (mat) {
        // FadeIn can overshoot: 0.95 plus a share of 0.1 makes factor 1.05 and the tint -0.05,
        // which becomes 0 here.
        mat->setFloat(tintId(), std::clamp(tint, 0.0f, 1.0f));
    }
}
