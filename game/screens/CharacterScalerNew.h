#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class InterfaceSceneCamera;
class UIRoot;
} // namespace engine

// Stands a menu model's anchor at its distance, place and tilt for the interface's design
// height: a taller design shows more of the screen around the model, so the model is pushed
// back and looked down on a little more. The settings are fixed per kind of anchor.
class CharacterScalerNew : public engine::Component {
    ENGINE_COMPONENT(CharacterScalerNew)
public:
    enum class ScaleAnchorType {
        CharacterAnchor = 0,
        GameOverAnchor = 1,
        TutorialPupupAnchor = 2,
        CelebrationPopupAnchor = 3
    };

    float _scaleMultiplierForRotation = 56;
    bool lookAtCamera = false;
    float _scaleDelta = 450;
    engine::Ref<engine::InterfaceSceneCamera> _camera;
    engine::Ref<engine::UIRoot> _root;
    ScaleAnchorType _anchorType = ScaleAnchorType::CharacterAnchor;
    float _posY = 225;
    float _posX = 90;

    void fields(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;

    void SetScreenRelatedSettings();
    void ScaleCharacter();
    void PositionCharacter();
    void RotateCharacter();

private:
    int designHeight() const;
};
