/*
 * Drives the menu's video box through a small cycle of hidden, waiting, shown and hidden again.
 * The update method counts the wait down only while the menu is idle, then moves the box to its
 * stage position and plays its clips. While the box is shown, update looks for taps and nothing
 * else. The game's intro-run event puts it back out of sight and rearms the wait.
 */
#include "game/screens/FreeViewBoxNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ScreenRaycast.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/run/GameNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(FreeViewBoxNew);

void FreeViewBoxNew::fields(engine::FieldVisitor& v) {
    v("wait", wait);
    v("particlesHelp", particlesHelp);
    v("anim", anim);
}

void FreeViewBoxNew::start() {
    if (!anim) {
        anim = engine::Ref<engine::Animation>(gameObject().getComponent<engine::Animation>());
    }
    game_ = GameNew::Instance();
    // The stage position must be saved before the box is moved away, since update brings it back
    // from this value.
    originPos = transform().position();
    transform().setPosition(kHidden);
    if (game_) {
        // The handler goes through a Ref and tests it, so an event that arrives after the
        // component is gone does nothing.
        engine::Ref<FreeViewBoxNew> me(this);
        introRun_ = engine::Subscription(game_->OnIntroRun, game_->OnIntroRun.subscribe([me] {
            if (me) {
                me->OnIntroRun();
            }
        }));
    }
    time = wait;
    StopParticleSystem();
}

void FreeViewBoxNew::onDestroy() {
    introRun_ = engine::Subscription();
}

bool FreeViewBoxNew::MenuIdle() {
    const UIScreenControllerNew* ui = UIScreenControllerNew::Instance();
    return ui && ui->GetTopScreenName() == UIScreenControllerNew::kFrontUI && ui->IsPopupQueueEmpty();
}

void FreeViewBoxNew::update() {
    if (isShow) {
        if (TappedThisFrame()) {
            OnTap();
        }
        return;
    }
    GameNew* game = GameNew::Instance();
    // When a condition fails the countdown pauses and is not reset: with 4 s to wait, 3 s of
    // idling, a popup and one more second bring the box down.
    if (PlayerInfoNew::Instance().tutorialStep() == 0 || !LoadSceneBase::finished || !game ||
        !game->IsInTopMenu.Value() || !MenuIdle()) {
        return;
    }
    time -= engine::Time::deltaTime();
    if (time > 0) {
        return;
    }
    isShow = true;
    transform().setPosition(originPos);
    if (anim) {
        anim->play(kFallClip);
        // The alert clip is queued, so it follows the fall and does not cut it short.
        anim->playQueued(kAlertClip);
    }
}

bool FreeViewBoxNew::TappedThisFrame() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return false;
    }
    const auto hit = engine::ScreenRaycast::tapBegan(*camera);
    if (!hit || !hit->collider) {
        return false;
    }
    // The collider hit may sit on a child of the box, so the walk goes up through the parents
    // until it meets this transform or runs out.
    for (const engine::Transform* t = &hit->collider->transform(); t; t = t->parent()) {
        if (t == &transform()) {
            return true;
        }
    }
    return false;
}

void FreeViewBoxNew::OnTap() {
    // Besides blocking the offer under another popup, this check proves the controller exists,
    // which the push below relies on.
    if (!MenuIdle()) {
        return;
    }
    UIScreenControllerNew::Instance()->PushPopup(kPopup);
}

bool FreeViewBoxNew::onMessage(std::string_view method, const std::any& /*argument*/) {
    if (method == "PlayParticleSystem") {
        PlayParticleSystem();
        return true;
    }
    if (method == "StopParticleSystem") {
        StopParticleSystem();
        return true;
    }
    // False tells the caller that the name was not one of the two handled here.
    return false;
}

void FreeViewBoxNew::PlayParticleSystem() {
    if (particlesHelp) {
        particlesHelp->play();
    }
    if (auto* audio = AudioPlayerNew::Instance()) {
        audio->PlaySound(kFallSound, true);
    }
}

void FreeViewBoxNew::StopParticleSystem() {
    if (particlesHelp) {
        particlesHelp->stop(true);
    }
}

void FreeViewBoxNew::OnIntroRun() {
    if (!gameObject().activeInHierarchy() || !enabled()) {
        return;
    }
    // Clearing the flag lets update count again, and HideBox refills the wait, so the next fall
    // takes the full time.
    isShow = false;
    if (anim) {
        anim->stop();
    }
    HideBox();
}

void FreeViewBoxNew::HideBox() {
    transform().setPosition(kHidden);
    time = wait;
    StopParticleSystem();
}
