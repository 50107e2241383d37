/*
 * Drives the tutorial triggers of the first run. When the character leaves a trigger, it may queue
 * a hint, start the arrow routine and end the tutorial, and it sets whether the helmet is allowed.
 * The tutorial step is the shared switch: once it is above 0, triggers disable themselves in start
 * or update.
 */
#include "game/track/TutorialNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/io/SettingsStore.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/track/HelmetNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/ui_framework/UISliderInControllerNew.h"

#include <glm/gtc/quaternion.hpp>

ENGINE_REGISTER_COMPONENT(TutorialNew);

void TutorialBase::fields(engine::FieldVisitor& v) {
    v("displayText", displayText);
    v("text", text);
    v("displayMesh", displayMesh);
    v("meshDir", meshDir);
    v("time", time);
    v("allowHelmet", allowHelmet);
    v("endTutorial", endTutorial);
}

int TutorialNew::TutorialStep() {
    const PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance();
    // Without a profile the answer is 1, which the checks below read as a finished tutorial.
    return profile ? profile->tutorialStep() : 1;
}

namespace {
// The arrow may sit anywhere below the camera; the first object of its name is it.
engine::GameObject* findArrow(const engine::GameObject& under) {
    for (const auto& child : under.children()) {
        if (child->name() == "Arrow") {
            return child.get();
        }
        // Depth first: a child's whole subtree is searched before its next sibling.
        if (engine::GameObject* deeper = findArrow(*child)) {
            return deeper;
        }
    }
    return nullptr;
}
} // namespace

void TutorialNew::start() {
    // The flag limits the camera search to one, and it is set even if no arrow is found.
    if (!hasInited && GameNew::Instance()) {
        hasInited = true;
        if (engine::Camera* camera = engine::Camera::main()) {
            arrow_ = findArrow(camera->gameObject());
        }
    }
    if (TutorialStep() > 0) {
        setEnabled(false);
    }
}

void TutorialNew::update() {
    // Checked each frame because another trigger may end the tutorial while this one is waiting.
    if (TutorialStep() > 0) {
        setEnabled(false);
    }
}

void TutorialNew::onTriggerExit(engine::Collider& other) {
    CharacterNew* character = CharacterNew::Instance();
    // Returning here leaves the collider enabled, so the trigger is not used up.
    if (character && character->stopColliding) {
        return;
    }
    if (other.gameObject().layer() != engine::Layers::nameToLayer("Character")) {
        return;
    }
    if (displayText) {
        if (UISliderInControllerNew* slides = UISliderInControllerNew::Instance()) {
            slides->QueueMessage(Strings::Get(text));
        }
    }
    if (displayMesh && arrow_) {
        startRoutine(ArrowAnimation());
    }
    // Written on each accepted exit, so a trigger with allowHelmet off also withdraws an earlier
    // permission.
    HelmetNew::Instance().isAllowed = allowHelmet;
    if (endTutorial) {
        EndTutorial();
    }
    // Each trigger acts once per laying.
    if (auto* own = gameObject().getComponent<engine::Collider>()) {
        own->setEnabled(false);
    }
}

void TutorialNew::EndTutorial() {
    auto& store = engine::SettingsStore::instance();
    store.setInt("IsNewPlayerStatus", 1);
    store.setInt("NewPlayerFirstSaveStatus", 1);
    if (TrackControllerNew::HasInstance()) {
        TrackControllerNew::Instance().IsRunningOnTutorialTrack = false;
    }
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        // Raising the step to 1 is what makes the remaining triggers switch off; the save follows
        // so that it includes the new step.
        profile->tutorialStep(1);
        profile->SaveIfDirty();
    }
}

engine::Routine TutorialNew::ArrowAnimation() {
    engine::Transform& t = arrow_->transform();
    // The right-hand turn applies first: a half turn about y, then meshDir about z. With meshDir
    // 90 the arrow's up points along negative x.
    t.setLocalRotation(glm::angleAxis(glm::radians(meshDir), glm::vec3(0, 0, 1)) *
                       glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    arrow_->setActive(true);
    const GameNew* game = GameNew::Instance();
    const bool inRun = game && game->IsInGame.Value();
    // A zero or negative time falls back to one second, which keeps the division below valid.
    const float duration = time > 0 ? time : 1.0f;
    // Placed before the first wait, so the arrow does not show at its previous position.
    placeArrow(0, inRun);
    for (float f = 0; f < 1 && arrow_;) {
        co_await engine::nextFrame();
        // The clamp makes the last placement land exactly on 1. With a duration of 2 and frames of
        // 0.5 seconds, f grows by 0.25 and the sweep takes four frames.
        f = std::min(1.0f, f + engine::Time::deltaTime() / duration);
        // The arrow may be destroyed during the wait, so the Ref is tested again.
        if (arrow_) {
            placeArrow(f, inRun);
        }
    }
    if (arrow_) {
        arrow_->setActive(false);
    }
}

// The arrow sweeps 10 units along its own up from 5 below the point 20 ahead of the
// camera, its chevrons flowing with it; outside a run it is parked out of sight.
void TutorialNew::placeArrow(float f, bool inRun) {
    engine::Transform& t = arrow_->transform();
    const glm::vec3 up = t.localRotation() * glm::vec3(0, 1, 0);
    // In a run, f 0 gives 5 below the centre point, 0.5 the point itself and 1 gives 5 above it.
    t.setLocalPosition(inRun ? glm::vec3(0, 0, 20) + up * (-5.0f + 10.0f * f) : glm::vec3(1000, 1000, 0));
    if (auto* renderer = arrow_->getComponentInChildren<engine::MeshRenderer>(true)) {
        if (auto material = renderer->material()) {
            // The first two numbers keep the tiling at 1 and the last shifts the texture, by
            // -0.0175 at f 0.5.
            material->setVector("_MainTex_ST", glm::vec4(1, 1, 0, kArrowTextureShift * f));
        }
    }
}
