/*
 * Sequences a character's animation clips by name on an Animation component. Starting a mode sets
 * the mode flags, adds that mode's clips to the target and runs the routine's first step at once;
 * update then advances it every frame. Each step counts down the current clip and, when it ends,
 * runs phases until one starts a clip to wait for. The mode flags choose the clip list both while
 * playing and when stopping, so they must still describe the running mode when StopIdleAnimations
 * removes its clips.
 */
#include "game/screens/AvatarAnimationsNew.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/screens/AvatarEyeAnimationNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(AvatarAnimationsNew);

namespace {
// Turns an unlocked character round for the player to see it from every side.
constexpr float kUnlockTurnDegreesPerSecond = 50;
// Enough for every action of one step; a list of empty clips cannot spin a frame for ever.
constexpr int kActionsPerStep = 16;
constexpr float kClipFade = 0.2f;

// The clip is loaded just to learn its name. An empty path or a failed load gives an empty name,
// which the other methods here treat as "no clip" and skip.
std::string clipName(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    auto clip = engine::AnimationClip::load(path);
    return clip ? clip->name() : std::string();
}

// Keeps one entry per path, empty names included, so that names[i] still belongs to paths[i] when
// startMode adds the clips.
std::vector<std::string> clipNames(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    names.reserve(paths.size());
    for (const auto& path : paths) {
        names.push_back(clipName(path));
    }
    return names;
}
} // namespace

void AvatarAnimationsNew::fields(engine::FieldVisitor& v) {
    v("Target", Target);
    v("Celebrate", Celebrate);
    v("Breath", Breath);
    v("startClip", startClip);
    v("Idles", Idles);
    v("HighscorePopup", HighscorePopup);
    v("eyeAnimation", eyeAnimation);
    v("UnlockPopup", UnlockPopup);
}

// The search begins at the object itself, then climbs, so the nearest component wins; null when
// there is none up to the root.
engine::Animation* AvatarAnimationsNew::FindAnimationInParent(engine::GameObject* object) {
    for (; object; object = object->parent()) {
        if (auto* animation = object->getComponent<engine::Animation>()) {
            return animation;
        }
    }
    return nullptr;
}

// Runs its body once. Values already set for the eyes and the target are kept, and the clip names
// are fixed here: changing a path afterwards does not change the name it is looked up by.
void AvatarAnimationsNew::Init() {
    if (_hasInited) {
        return;
    }
    _hasInited = true;
    if (!eyeAnimation) {
        eyeAnimation = engine::Ref<AvatarEyeAnimationNew>(getComponent<AvatarEyeAnimationNew>());
    }
    if (!Target) {
        Target = engine::Ref<engine::Animation>(FindAnimationInParent(&gameObject()));
    }
    celebrateName_ = clipName(Celebrate);
    breathName_ = clipName(Breath);
    startClipName_ = clipName(startClip);
    idlesName_ = clipNames(Idles);
    highscoreName_ = clipNames(HighscorePopup);
    unlockName_ = clipNames(UnlockPopup);
    if (!Target) {
        engine::Log::error("AvatarAnimationsNew: No animation component for avatar animations");
    }
}

// The high score flag wins if both flags are set.
AvatarAnimationsNew::Mode AvatarAnimationsNew::mode() const {
    return useHighscoreIdles ? Mode::HighScore : useUnlockIdles ? Mode::Unlock : Mode::Idle;
}

const std::vector<std::string>& AvatarAnimationsNew::listNames(Mode m) const {
    return m == Mode::HighScore ? highscoreName_ : m == Mode::Unlock ? unlockName_ : idlesName_;
}

// A state already present under this name is left as it is, so starting the same mode twice adds
// nothing twice.
void AvatarAnimationsNew::addClip(const std::string& path, const std::string& name) {
    if (Target && !path.empty() && !name.empty() && !Target->state(name)) {
        Target->addClip(std::string_view(path), name);
    }
}

void AvatarAnimationsNew::removeState(const std::string& name) {
    if (Target && !name.empty() && Target->state(name)) {
        Target->removeClip(name);
    }
}

void AvatarAnimationsNew::startMode(Mode m) {
    Init();
    PlayIdleAnimationsNew = true;
    useHighscoreIdles = m == Mode::HighScore;
    useUnlockIdles = m == Mode::Unlock;
    Paused = false;
    const std::vector<std::string>* paths = &Idles;
    if (m == Mode::Idle) {
        addClip(Breath, breathName_);
        useStartClip = !startClip.empty();
        addClip(startClip, startClipName_);
    } else if (m == Mode::HighScore) {
        useStartClip = !startClip.empty();
        if (useStartClip) {
            addClip(Celebrate, celebrateName_);
        }
        paths = &HighscorePopup;
    } else {
        paths = &UnlockPopup;
    }
    const auto& names = listNames(m);
    // The names date from Init while the path lists are public and may have changed since, hence
    // both bounds.
    for (std::size_t i = 0; i < paths->size() && i < names.size(); ++i) {
        addClip((*paths)[i], names[i]);
    }
    startBlinking();
    // Play clears any wait left by an earlier mode; without that the step below would return
    // early. The zero-length step then starts the opening clip now instead of on the next update.
    Play();
    StepRoutine(0);
}

void AvatarAnimationsNew::StartIdleAnimations() {
    startMode(Mode::Idle);
}

void AvatarAnimationsNew::StartHighscoreAnimations() {
    startMode(Mode::HighScore);
}

void AvatarAnimationsNew::StartUnlockAnimations() {
    startMode(Mode::Unlock);
}

// Takes the mode's clips off the target again. The breath is removed in each mode, since
// removeState ignores names the target does not have.
void AvatarAnimationsNew::StopIdleAnimations() {
    PlayIdleAnimationsNew = false;
    removeState(breathName_);
    const Mode m = mode();
    if (m == Mode::Idle) {
        removeState(startClipName_);
    } else {
        removeState(celebrateName_);
    }
    for (const auto& name : listNames(m)) {
        removeState(name);
    }
    if (eyeAnimation && eyeAnimation->IsAnimating()) {
        eyeAnimation->StopAnimatingEyes();
    }
    routine_ = Phase::None;
    waiting_ = false;
}

void AvatarAnimationsNew::Play() {
    routine_ = Phase::Opening;
    waiting_ = false;
    nextTime = 0;
}

void AvatarAnimationsNew::startBlinking() {
    if (eyeAnimation && !eyeAnimation->IsAnimating()) {
        eyeAnimation->StartAnimatingEyes();
    }
}

void AvatarAnimationsNew::update() {
    // The guard covers the turn below too: an unlocked character stops turning while paused or
    // once its routine has ended. At 50 degrees a second a full turn takes 7.2 seconds.
    if (!PlayIdleAnimationsNew || routine_ == Phase::None || Paused) {
        return;
    }
    const float dt = engine::Engine::current().time().deltaTime;
    StepRoutine(dt);
    if (useUnlockIdles && Target) {
        Target->transform().rotate({0, kUnlockTurnDegreesPerSecond * dt, 0});
    }
}

// Returns false when there is nothing to wait for, either because the clip is missing or because
// it is no longer than dt; the caller then goes on to the next phase in the same step.
bool AvatarAnimationsNew::playAndWait(const std::string& name, float dt) {
    const engine::AnimationClip* clip = Target && !name.empty() ? Target->getClip(name) : nullptr;
    if (!clip) {
        return false;
    }
    // A short fade, so one clip flows into the next rather than jumping pose.
    Target->crossFade(name, kClipFade);
    // The current frame counts towards the clip. A clip of 1 second started with dt 0.25 leaves
    // 0.75, and the third further step of 0.25 reaches 0 and moves on.
    nextTime = clip->length() - dt;
    waiting_ = nextTime > 0;
    return waiting_;
}

void AvatarAnimationsNew::StepRoutine(float dt) {
    if (waiting_) {
        nextTime -= dt;
        if (nextTime > 0) {
            return;
        }
        waiting_ = false;
    }
    // Phases run until one waits or the routine ends. If the limit is reached first, the phase is
    // kept and the next step continues from there.
    for (int i = 0; i < kActionsPerStep && routine_ != Phase::None; ++i) {
        if (runPhase(dt)) {
            return;
        }
    }
}

// Runs the routine's next action; true when it waits for a clip.
bool AvatarAnimationsNew::runPhase(float dt) {
    const Mode m = mode();
    switch (routine_) {
    case Phase::Opening:
        // The next phase is stored before the clip starts, because the routine resumes from
        // routine_ once the wait is over. The other phases follow the same rule.
        routine_ = Phase::AfterOpening;
        if (useStartClip && m == Mode::Idle) {
            return playAndWait(startClipName_, dt);
        }
        if (useStartClip && m == Mode::HighScore) {
            return playAndWait(celebrateName_, dt);
        }
        return false;
    case Phase::AfterOpening:
        if (m != Mode::Unlock) {
            useStartClip = false;
        }
        startBlinking();
        routine_ = Phase::Draw;
        return m == Mode::Idle && playAndWait(breathName_, dt);
    case Phase::Draw: {
        if (!PlayIdleAnimationsNew) {
            routine_ = Phase::None;
            return false;
        }
        // Missing clips are left out before drawing, so they do not use up a turn. The pointers
        // refer to the member lists and are used only within this call.
        std::vector<const std::string*> set;
        for (const auto& name : listNames(m)) {
            if (!name.empty()) {
                set.push_back(&name);
            }
        }
        if (set.empty()) {
            // Nothing to play in this mode: the model keeps its last pose.
            routine_ = Phase::None;
            return false;
        }
        routine_ = Phase::AfterDraw;
        return playAndWait(
            *set[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(set.size())))], dt);
    }
    case Phase::AfterDraw:
        routine_ = Phase::Draw;
        // Outside Idle the drawn clips follow one another directly, and the same one may come up
        // twice in a row.
        if (m != Mode::Idle) {
            return false;
        }
        // One is taken off for the breath started right here. If the draw gives 3, breathsLeft_ is
        // 2: this breath plus two from BreathRepeat make three before the next random clip.
        breathsLeft_ = engine::Random::range(2, 5) - 1;
        routine_ = Phase::BreathRepeat;
        return playAndWait(breathName_, dt);
    case Phase::BreathRepeat:
        if (breathsLeft_ <= 0) {
            routine_ = Phase::Draw;
            return false;
        }
        --breathsLeft_;
        // The same clip follows itself here, so its state is set back to the start before it is
        // played again.
        if (Target && Target->state(breathName_)) {
            Target->rewind(breathName_);
        }
        return playAndWait(breathName_, dt);
    case Phase::None:
        break;
    }
    return false;
}
