#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

// The glow mesh on a pickup, shown and hidden with it. On the weakest devices a coin's
// glow is taken off when the coin is made: a track full of additive glows costs those
// phones more than they can draw.
class GlowNew : public engine::Component {
    ENGINE_COMPONENT(GlowNew)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    // Plays or stops the glow's animation and shows or hides its mesh.
    void SetVisible(bool visible);
    // Finds the mesh renderer and the animation among the glow's children.
    void Reset();

    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Animation> anim;

private:
    bool isLowEndCoin() const;
    void strip();
};
