/*
 * Places and tilts a transform once at start, from four fixed presets and the UI root's design
 * height. start() finds the camera and root, loads the preset for the anchor type, then applies
 * depth, position and tilt in that order, so the preset must be loaded before the three apply
 * steps. Later changes to the height are not followed; setting lookAtCamera asks update() to work
 * out the tilt once more.
 */
#include "game/screens/CharacterScalerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/InterfaceSceneCamera.h"
#include "engine/ui/UIRoot.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(CharacterScalerNew);

namespace {
// The design height the tilt is measured from: the phone's upright 720-unit-wide layout.
constexpr int kBaseHeight = 720;
constexpr float kBaseTilt = 5;
} // namespace

void CharacterScalerNew::fields(engine::FieldVisitor& v) {
    v("_scaleMultiplierForRotation", _scaleMultiplierForRotation);
    v("lookAtCamera", lookAtCamera);
    v("_scaleDelta", _scaleDelta);
    v("_camera", _camera);
    v("_root", _root);
    // The enum passes through an int and is copied back, so a value the visitor writes reaches the
    // field.
    int anchor = static_cast<int>(_anchorType);
    v("_anchorType", anchor);
    _anchorType = static_cast<ScaleAnchorType>(anchor);
    v("_posY", _posY);
    v("_posX", _posX);
}

int CharacterScalerNew::designHeight() const {
    return _root ? _root->manualHeight : 0;
}

void CharacterScalerNew::start() {
    if (!_camera) {
        _camera =
            engine::Ref<engine::InterfaceSceneCamera>(getComponentInParent<engine::InterfaceSceneCamera>());
    }
    if (UIScreenControllerNew* ui = UIScreenControllerNew::Instance(); ui && ui->root) {
        _root = engine::Ref<engine::UIRoot>(ui->root->getComponent<engine::UIRoot>());
    }
    // Runs even without a root, with the height taken as 0; the warning then leaves the transform
    // as it was.
    SetScreenRelatedSettings();
    if (!_root) {
        engine::Log::warning("Root not set in the UIScreenControllerNew prefab");
        return;
    }
    ScaleCharacter();
    PositionCharacter();
    RotateCharacter();
}

void CharacterScalerNew::update() {
    if (lookAtCamera) {
        RotateCharacter();
        lookAtCamera = false;
    }
}

void CharacterScalerNew::SetScreenRelatedSettings() {
    const int h = designHeight();
    switch (_anchorType) {
    case ScaleAnchorType::CharacterAnchor:
        _scaleMultiplierForRotation = 56;
        _posX = 0;
        _posY = 30;
        _scaleDelta = 900;
        break;
    case ScaleAnchorType::GameOverAnchor:
        _scaleMultiplierForRotation = 32;
        _posX = -70;
        // Integer halving: a height of 1280 gives 640 - 230 = 410.
        _posY = static_cast<float>(h / 2 - 230);
        _scaleDelta = 720;
        break;
    case ScaleAnchorType::TutorialPupupAnchor:
        _scaleMultiplierForRotation = 0;
        _posX = 0;
        _posY = -50;
        _scaleDelta = 600;
        break;
    case ScaleAnchorType::CelebrationPopupAnchor:
        _scaleMultiplierForRotation = 0;
        _posX = 0;
        _posY = 0;
        _scaleDelta = static_cast<float>(h);
        break;
    }
}

void CharacterScalerNew::ScaleCharacter() {
    glm::vec3 p = transform().localPosition();
    // A height of 1280 with a delta of 900 gives z = 380. A delta equal to the height gives 0.
    p.z = _scaleDelta == 0 ? 0 : static_cast<float>(designHeight()) - _scaleDelta;
    transform().setLocalPosition(p);
}

void CharacterScalerNew::PositionCharacter() {
    glm::vec3 p = transform().localPosition();
    p.x = _posX;
    p.y = _posY;
    transform().setLocalPosition(p);
}

void CharacterScalerNew::RotateCharacter() {
    if (!_camera) {
        engine::Log::warning("Camera not set in the CharacterModelNew prefab");
        return;
    }
    // A zero multiplier means no tilt and avoids the division. Otherwise 1280 with 56 gives 560 /
    // 56 + 5 = 15 degrees, applied as a pitch of -15 with yaw and roll cleared.
    const float tilt =
        _scaleMultiplierForRotation == 0
            ? 0
            : static_cast<float>(designHeight() - kBaseHeight) / _scaleMultiplierForRotation + kBaseTilt;
    transform().setLocalEulerAngles({-tilt, 0, 0});
}
