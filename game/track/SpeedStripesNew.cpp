/*
 * Drives an overlay of stripes from flight and menu events. At start it subscribes, takes its own
 * copy of the source material and leaves the overlay hidden. Activate shows the objects and runs a
 * fade that feeds SetShown; Deactivate stops the fade and hides them again.
 */
#include "game/track/SpeedStripesNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/myTweenNew.h"
#include "game/fx/ShadersNew.h"
#include "game/run/GameNew.h"
#include "game/track/FlypackNew.h"
#include "game/track/HelmetNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(SpeedStripesNew);

void SpeedStripesNew::fields(engine::FieldVisitor& v) {
    v("stripesRenderer", stripesRenderer);
    v("animatorObject", animatorObject);
    v("sourceMaterial", sourceMaterial);
    v("fadeInTime", fadeInTime);
    v("followMainCamera", followMainCamera);
}

void SpeedStripesNew::start() {
    if (FlypackNew* flight = FlypackNew::Instance()) {
        turboHandle_ = flight->OnDeactivateTurboHeadstart.subscribe([this] { OnTurboOff(); });
        startHandle_ = flight->OnStart.subscribe([this](bool isHeadstart) { OnFlightStart(isHeadstart); });
        stopHandle_ = flight->OnStop.subscribe([this] { Deactivate(); });
    }
    if (GameNew* game = GameNew::Instance()) {
        menuHandle_ = game->OnStageMenuSequence.subscribe([this] { Reset(); });
    }
    const ShadersNew& ids = ShadersNew::Instance();
    if (auto source = engine::Material::find(sourceMaterial)) {
        // A private copy, so the fade's colour writes leave the shared source material alone.
        material_ = std::make_shared<engine::Material>(*source);
        // The target colour is read from one property while the fade writes another, so it has to
        // be saved here.
        fullColor_ = material_->getColor(ids.TintColor);
        material_->setColor(ids.MainColor, engine::Color(0, 0, 0, 1));
        if (auto* r = stripesRenderer.get()) {
            r->setSharedMaterial(material_);
        }
    }
    if (followMainCamera) {
        AttachToCamera();
    }
    if (auto* r = stripesRenderer.get()) {
        r->setEnabled(false);
    }
    if (auto* a = animatorObject.get()) {
        a->setActive(false);
    }
}

// The subscribed lambdas hold a bare this, so they must be taken off the events before the
// component is gone.
void SpeedStripesNew::onDestroy() {
    if (FlypackNew* flight = FlypackNew::Instance()) {
        flight->OnDeactivateTurboHeadstart.unsubscribe(turboHandle_);
        flight->OnStart.unsubscribe(startHandle_);
        flight->OnStop.unsubscribe(stopHandle_);
    }
    if (GameNew* game = GameNew::Instance()) {
        game->OnStageMenuSequence.unsubscribe(menuHandle_);
    }
}

void SpeedStripesNew::AttachToCamera() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return;
    }
    // Saved and put back around the reparenting, so the same offset now counts from the camera.
    // Without a main camera the object stays where it was.
    const glm::vec3 local = transform().localPosition();
    gameObject().setParent(&camera->gameObject(), false);
    transform().setLocalPosition(local);
}

void SpeedStripesNew::OnFlightStart(bool isHeadstart) {
    if (isHeadstart) {
        Activate(fadeInTime);
    } else {
        Deactivate();
    }
}

void SpeedStripesNew::OnTurboOff() {
    // A board still running keeps the rush on screen until the flight lands.
    if (!HelmetNew::Instance().IsActive) {
        Deactivate();
    }
}

// Scales the colour up from black while alpha moves from 1 to the full colour's alpha. With full
// red 0.8 and alpha 0.5, t = 0.5 gives red 0.4 and alpha 0.75. Values of t outside 0 to 1 are
// clamped.
void SpeedStripesNew::SetShown(float t) {
    if (!material_) {
        return;
    }
    const float c = std::clamp(t, 0.0f, 1.0f);
    const engine::Color& f = fullColor_;
    material_->setColor(ShadersNew::Instance().MainColor,
                        engine::Color(c * f.r, c * f.g, c * f.b, 1 + c * (f.a - 1)));
}

void SpeedStripesNew::Activate(float time) {
    if (auto* r = stripesRenderer.get()) {
        r->setEnabled(true);
    }
    if (auto* a = animatorObject.get()) {
        a->setActive(true);
    }
    // A zero, negative or NaN time skips the fade and shows the full colour at once.
    if (!(time > 0)) {
        SetShown(1);
        return;
    }
    SetShown(0);
    startRoutine(myTweenNew::To(time, [this](float t) { SetShown(t); }));
}

void SpeedStripesNew::Deactivate() {
    // Must precede SetShown(0), or a fade still running could write its colour over it.
    stopAllRoutines();
    SetShown(0);
    if (auto* r = stripesRenderer.get()) {
        r->setEnabled(false);
    }
    if (auto* a = animatorObject.get()) {
        a->setActive(false);
    }
}

void SpeedStripesNew::Reset() {
    stopAllRoutines();
    Deactivate();
}
