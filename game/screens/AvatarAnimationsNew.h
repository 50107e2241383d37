#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class GameObject;
} // namespace engine
class AvatarEyeAnimationNew;

// A menu character's clip sequencer: it breathes and plays random idle clips, celebrates a
// new high score or shows off an unlock, and keeps the eyes blinking. Its routine is a small
// state machine stepped once a frame, so it holds still while paused and a test steps it.
class AvatarAnimationsNew : public engine::Component {
    ENGINE_COMPONENT(AvatarAnimationsNew)
public:
    enum class Mode { Idle, HighScore, Unlock };

    // Clips are resource paths in the model template; an empty path is a missing clip.
    std::string Celebrate, Breath, startClip;
    std::vector<std::string> Idles, HighscorePopup, UnlockPopup;
    engine::Ref<engine::Animation> Target;
    engine::Ref<AvatarEyeAnimationNew> eyeAnimation;
    bool PlayIdleAnimationsNew = false;
    bool useHighscoreIdles = false;
    bool useUnlockIdles = false;
    bool useStartClip = false;
    bool Paused = false;
    // Seconds left of the clip playing.
    float nextTime = 0;

    void fields(engine::FieldVisitor& v) override;
    void update() override;

    void StartIdleAnimations();
    void StartHighscoreAnimations();
    void StartUnlockAnimations();
    void StopIdleAnimations();
    void Init();
    static engine::Animation* FindAnimationInParent(engine::GameObject* object);

    Mode mode() const;
    bool hasRoutine() const { return routine_ != Phase::None; }
    // One step of the clip routine, as a frame of `dt` seconds runs it.
    void StepRoutine(float dt);
    // The state names the clips were added under.
    const std::string& breathName() const { return breathName_; }
    const std::string& celebrateName() const { return celebrateName_; }
    const std::string& startClipName() const { return startClipName_; }
    const std::vector<std::string>& listNames(Mode m) const;

private:
    enum class Phase { None, Opening, AfterOpening, Draw, AfterDraw, BreathRepeat };

    void startMode(Mode m);
    void Play();
    void startBlinking();
    bool playAndWait(const std::string& name, float dt);
    bool runPhase(float dt);
    void addClip(const std::string& path, const std::string& name);
    void removeState(const std::string& name);

    bool _hasInited = false;
    std::string breathName_, celebrateName_, startClipName_;
    std::vector<std::string> idlesName_, highscoreName_, unlockName_;
    Phase routine_ = Phase::None;
    bool waiting_ = false;
    int breathsLeft_ = 0;
};
