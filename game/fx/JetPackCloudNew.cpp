/*
 * Advances a sideways texture offset by the elapsed time each frame and writes it to the material
 * taken from the object's renderer. Without a material the offset still moves, but nothing is
 * written.
 */
#include "game/fx/JetPackCloudNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(JetPackCloudNew);

void JetPackCloudNew::fields(engine::FieldVisitor& v) {
    v("startOffset", startOffset);
    v("scrollSpeed", scrollSpeed);
}

void JetPackCloudNew::awake() {
    if (auto* r = gameObject().getComponent<engine::Renderer>()) {
        material = r->material();
    }
    offsetX_ = startOffset;
    apply();
}

void JetPackCloudNew::update() {
    // Keeping only the fraction stops the offset growing until a float loses precision: 0.9 plus
    // 0.4 becomes 0.3. fmod keeps the sign, so a negative speed runs from 0 down towards -1.
    offsetX_ = std::fmod(offsetX_ + engine::Time::deltaTime() * scrollSpeed, 1.0f);
    apply();
}

// The texture's scale and offset, as the shaders read "_MainTex_ST".
void JetPackCloudNew::apply() {
    if (material) {
        material->setVector("_MainTex_ST", glm::vec4(1, 1, offsetX_, 0));
    }
}
