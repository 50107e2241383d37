/*
 * Sweeps a timer up and down between about 0 and animTime and writes it to the material's cut-off
 * each frame.
 */
#include "game/fx/StarShaderController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

ENGINE_REGISTER_COMPONENT(StarShaderController);

void StarShaderController::awake() {
    if (auto* r = gameObject().getComponent<engine::MeshRenderer>()) {
        material = r->sharedMaterial();
    }
    animTime = 1.5f;
}

void StarShaderController::update() {
    const float dt = engine::Time::deltaTime();
    // Despite its name, up marks the falling half, and the timer can overshoot either end by part
    // of a frame.
    if (up) {
        timer -= dt;
        if (timer < 0) {
            up = false;
        }
    } else {
        timer += dt;
        if (timer > animTime) {
            up = true;
        }
    }
    if (material) {
        // Timer 0 gives 0.5, 0.75 gives 0.75 and 1.5 gives 1.
        material->setFloat("_Cutoff", (timer / animTime + 1) * 0.5f);
    }
}
