/*
 * Drives an actor along a waypoint list. Play() resets the walk and SetPointStart() places the
 * goal and starts the current point's action, which update() then steps each frame. The action
 * sets a velocity through Move() and may call Check(), which goes on to the next point on arrival.
 * When the list is finished, OnStop() tears the actor down and disables the walker until Play() is
 * called again. The pause flag and the list of shown models are static, so all walkers share them.
 */
#include "game/screens/PointsManagerNew.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "game/fx/AudioClipInfoNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterModelSampleFactoryNew.h"
#include "game/run/CharacterModelSampleNew.h"
#include "game/run/GameNew.h"
#include "game/screens/PointAnimationCtrlNew.h"
#include "game/screens/PointListNew.h"
#include "game/screens/PointNew.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

ENGINE_REGISTER_COMPONENT(PointsManagerNew);

void PointsManagerBase::fields(engine::FieldVisitor& v) {
    v("list", list);
    v("model", model);
    v("target", target);
    v("targetAnim", targetAnim);
    v("audioSource", audioSource);
    v("thing", thing);
    v("characterController", characterController);
    v("trans", trans);
    v("pointToPointThreshold", pointToPointThreshold);
    v("refrence", refrence);
}

namespace {
// Distances and headings are taken on the ground plane, so a height difference neither delays
// arrival nor tilts the goal.
glm::vec3 flat(glm::vec3 v) {
    v.y = 0;
    return v;
}

// The rotation whose forward (+z) looks along the direction.
glm::quat facing(const glm::vec3& direction) {
    // The direction must not have zero length, as normalizing it would give no valid rotation;
    // SetPointStart() checks this first.
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
}
} // namespace

// Target() calls this again if the goal object is absent, so it can run more than once.
void PointsManagerNew::awake() {
    if (!target) {
        engine::Engine& e = engine::Engine::current();
        engine::GameObject& made = gameObject().scene()
                                       ? e.createObjectIn(*gameObject().scene(), "Points Target", nullptr)
                                       : e.createObject("Points Target");
        target = engine::Ref<engine::GameObject>(&made);
    }
    hasShowedModels.clear();
}

void PointsManagerNew::start() {
    if (!targetAnim) {
        targetAnim = engine::Ref<PointAnimationCtrlNew>(gameObject().getComponent<PointAnimationCtrlNew>());
    }
    // With an actor already in place but no animation bound, the walker borrows the runner model's
    // animation.
    if (targetAnim && !targetAnim->anim && thing) {
        if (CharacterModelNew* runnerModel = GameNew::RunnerModel()) {
            targetAnim->anim = runnerModel->characterAnimation;
        }
    }
    _isApplicationPaused = false;
}

void PointsManagerNew::onApplicationPause(bool paused) {
    _isApplicationPaused = paused;
}

engine::GameObject& PointsManagerNew::Trans() {
    return trans ? *trans : gameObject();
}

engine::GameObject& PointsManagerNew::Target() {
    if (!target) {
        awake();
    }
    return *target;
}

void PointsManagerNew::initEveryPoint() {
    if (!list) {
        return;
    }
    for (int i = 0; i < list->Count(); ++i) {
        if (PointNew* p = list->Item(i)) {
            p->OnInit(*this);
        }
    }
}

void PointsManagerNew::Play() {
    _isApplicationPaused = false;
    hasShowedModels.clear();
    // The old actor is removed only if a model template is set to replace it; otherwise an actor
    // placed in the scene is kept.
    if (!model.empty() && thing) {
        engine::Engine::current().destroy(*thing);
        thing.reset();
    }
    if (characterController) {
        characterController->setEnabled(true);
    }
    setEnabled(true);
    // Without an animation the points are not initialised yet; that happens when
    // InitializedModel() or InitializeCharacterModel() makes the actor.
    if (targetAnim && targetAnim->anim) {
        initEveryPoint();
    }
    if (!list) {
        return;
    }
    // The index must be set first, because SetPointStart() reads the current point from the list.
    list->Play();
    SetPointStart();
}

// The old point gets its OnEnd() before the list advances, so it still sees itself as current.
void PointsManagerNew::GoToNextPoint() {
    if (PointNew* p = currentPoint.get()) {
        p->OnEnd(*this);
    }
    if (!list || list->Next() == PointListNew::kFinished) {
        OnStop();
        return;
    }
    SetPointStart();
}

// Ends the current point like a normal step, but continues at the next point of group -1, or stops
// if there is none.
void PointsManagerNew::BreakLoop() {
    if (PointNew* p = currentPoint.get()) {
        p->OnEnd(*this);
    }
    if (list) {
        list->OnBreak();
    }
    if (!list || list->CurrentId() == PointListNew::kFinished) {
        OnStop();
        return;
    }
    SetPointStart();
}

void PointsManagerNew::OnStop() {
    if (list) {
        for (int i = 0; i < list->Count(); ++i) {
            if (PointNew* p = list->Item(i)) {
                p->OnWholeEnd(*this);
            }
        }
    }
    // Raised before the references are cleared, so listeners and OnWholeEnd() can still reach the
    // actor and its animation.
    onStop.raise();
    // Destroys are deferred to the end of the frame, so the actor stays for this frame.
    for (const auto& child : gameObject().children()) {
        engine::Engine::current().destroy(*child);
    }
    thing.reset();
    if (targetAnim) {
        targetAnim->anim.reset();
    }
    refrence.reset();
    if (!thing && characterController) {
        characterController->setEnabled(false);
    }
    currentPoint.reset();
    setEnabled(false);
}

// Setting true only raises the flag. Setting false releases a standing wait, or, if none is
// standing, skips ahead: with a wait at index 2 and the walk at 0, points 0 and 1 take their end
// state and the walk resumes at 3.
void PointsManagerNew::SetWait(bool value) {
    if (value) {
        wait = true;
        return;
    }
    if (!list || list->CurrentId() == PointListNew::kFinished) {
        wait = false;
        OnStop();
        return;
    }
    if (wait) {
        wait = false;
        GoToNextPoint();
        return;
    }
    list->WaitNext(*this);
    SetPointStart();
}

// Aims the goal before touching the actor, since the heading depends on where the actor stands
// now. From the origin to a point at (3, 1, 4), the goal sits at (3, 0, 4) and faces (0.6, 0,
// 0.8).
void PointsManagerNew::SetPointStart() {
    currentPoint = engine::Ref<PointNew>(list ? list->CurrentPoint() : nullptr);
    PointNew* point = currentPoint.get();
    if (!point) {
        return;
    }
    engine::Transform& goal = Target().transform();
    const engine::Transform& at = point->gameObject().transform();
    engine::Transform& moved = Trans().transform();
    const glm::vec3 spot = flat(at.position());
    goal.setPosition(spot);
    const glm::vec3 toSpot = flat(spot - moved.position());
    // Standing on the spot already, the actor takes the point's own heading.
    const glm::vec3 heading = glm::length(toSpot) > 1e-4f ? toSpot : flat(at.forward());
    // A point looking straight up or down has no ground heading, and the goal then keeps its
    // previous rotation.
    if (glm::length(heading) > 1e-4f) {
        goal.setRotation(facing(heading));
    }
    // Moving points start from the actor's present position with its rotation cleared; other
    // points put it directly at their own position and rotation.
    if (point->move) {
        moved.setRotation(glm::quat(1, 0, 0, 0));
    } else {
        SetTransformTo(point->gameObject());
    }
    point->OnStart(*this);
}

void PointsManagerNew::update() {
    if (_isApplicationPaused || !currentPoint) {
        return;
    }
    // OnUpdate() may move the walk on and replace currentPoint, so the point being stepped is held
    // separately.
    engine::Ref<PointNew> point = currentPoint;
    if (point->OnUpdate(*this)) {
        if (characterController && characterController->enabled()) {
            // Velocity is a displacement for this frame, not a rate, so the downward pull is
            // scaled by frame time: 0.02 seconds gives -0.2.
            velocity.y = -10.0f * engine::Time::deltaTime();
            characterController->Move(velocity);
        } else {
            engine::Transform& moved = Trans().transform();
            moved.setPosition(moved.position() + flat(velocity));
        }
    }
    // Cleared each step, so an action must call Move() again to keep the actor going.
    velocity = glm::vec3(0);
}

void PointsManagerNew::Check() {
    const engine::Transform& goal = Target().transform();
    // With a goal facing +z and an actor 3 units beyond it, the dot product is -3, so it counts as
    // arrived even with a threshold of 2.
    const glm::vec3 d = flat(goal.position() - Trans().transform().position());
    // Past the goal the actor walks away from it: that counts as arrived.
    if (glm::length(d) < pointToPointThreshold || glm::dot(d, goal.forward()) < 0) {
        GoToNextPoint();
    }
}

// Replaces the frame's velocity rather than adding to it; delta is the distance to cover this
// frame.
void PointsManagerNew::Move(float delta) {
    velocity = Target().transform().forward() * delta;
}

void PointsManagerNew::rotateToward(const glm::quat& goal) {
    engine::Transform& moved = Trans().transform();
    // Turns by a share of the remaining angle: about a sixth at 60 frames per second, all of it
    // from 0.1 seconds up. The clamp prevents overshooting after a long frame.
    const float t = std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
    moved.setRotation(glm::slerp(moved.rotation(), goal, t));
}

void PointsManagerNew::RotatoToPoint() {
    if (PointNew* p = currentPoint.get()) {
        rotateToward(p->gameObject().transform().rotation());
    }
}

void PointsManagerNew::RotatoToTarget() {
    rotateToward(Target().transform().rotation());
}

void PointsManagerNew::SetTransformTo(const engine::GameObject& to) {
    SetTranformPQ(Trans(), to);
}

void PointsManagerNew::SetTransformToTarget() {
    SetTranformPQ(Trans(), Target());
}

void PointsManagerNew::SetTranformPQ(engine::GameObject& moved, const engine::GameObject& source) {
    moved.transform().setPosition(source.transform().position());
    moved.transform().setRotation(source.transform().rotation());
}

// Includes height, unlike the arrival test in Check().
float PointsManagerNew::GetDistanceToTarget() {
    return glm::length(Target().transform().position() - Trans().transform().position());
}

void PointsManagerNew::SetPositionAccordingRefrence(const glm::vec3& position) {
    engine::Transform& moved = Trans().transform();
    if (!refrence) {
        moved.setPosition(position);
        return;
    }
    // Shifts the actor by the reference object's local offset, then gives that object the actor's
    // world rotation.
    moved.setPosition(position + refrence->transform().localPosition());
    refrence->transform().setRotation(moved.rotation());
}

void PointsManagerNew::PlaySound(const AudioClipInfoNew* clip, bool loop) {
    if (!clip || !audioSource || clip->clipPath.empty()) {
        return;
    }
    auto sound = engine::AudioClip::load(clip->clipPath);
    if (!sound) {
        return;
    }
    audioSource->setClip(sound);
    audioSource->loop = loop;
    // Volume and pitch are drawn anew from the clip's ranges on each call, so repeats of one sound
    // can differ.
    audioSource->volume = engine::Random::range(clip->minVolume, clip->maxVolume);
    audioSource->pitch = engine::Random::range(clip->minPitch, clip->maxPitch);
    audioSource->rolloffMode = clip->Rollof;
    audioSource->play();
}

void PointsManagerNew::StopSound() {
    if (audioSource) {
        audioSource->stop();
    }
}

void PointsManagerNew::InitializedModel(const glm::vec3& localPosition, const glm::vec3& localEulerDegrees) {
    if (model.empty()) {
        return;
    }
    engine::GameObject* made = engine::Engine::current().instantiate(model.path(), &gameObject());
    if (!made) {
        return;
    }
    made->transform().setLocalPosition(localPosition);
    made->transform().setLocalEulerAngles(localEulerDegrees);
    thing = engine::Ref<engine::GameObject>(made);
    // Runs after thing is set, so the points' OnInit() finds the new actor.
    initEveryPoint();
}

void PointsManagerNew::InitializeCharacterModel(const std::string& modelName, int outfit) {
    // An existing actor is kept, whatever model name is asked for.
    if (thing) {
        return;
    }
    CharacterModelSampleFactoryNew* factory = CharacterModelSampleFactoryNew::Instance();
    CharacterModelSampleNew* sample =
        factory ? factory->BuildCharacterModelSample(modelName, outfit) : nullptr;
    if (!sample) {
        return;
    }
    engine::GameObject& made = sample->gameObject();
    // As a child of the walker, the model is destroyed with the other children in OnStop().
    made.setParent(&gameObject(), false);
    made.transform().setLocalPosition(glm::vec3(0));
    made.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    thing = engine::Ref<engine::GameObject>(&made);
    // Animation and reference are rebound to the new model before initEveryPoint(), because
    // OnInit() may read them through the walker.
    if (targetAnim) {
        targetAnim->anim = engine::Ref<engine::Animation>(made.getComponentInChildren<engine::Animation>());
    }
    refrence = engine::Ref<engine::GameObject>(sample->BoneHead());
    hasShowedModels.push_back(modelName);
    initEveryPoint();
}
