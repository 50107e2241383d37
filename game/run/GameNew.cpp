/*
 * Drives a run from the menu through the intro, the running state, power-ups and death, and back
 * to the menu. update() advances the clocks and steps the current state's routine by hand, while
 * sequences such as Intro and TopMenu run as routines of this component. ChangeState swaps the
 * state, and a null state means that nothing is stepped. The runner's stumbles and critical hits
 * arrive here and go on to the current state; WillDie then lets the helmet, a tutorial check point
 * or the death state answer. awake must run first, since it sets up the stats, the attachments and
 * the links.
 */
#include "game/run/GameNew.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/FPSTool.h"
#include "game/core/ImageManagerNew.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileLinks.h"
#include "game/core/RemoteManager.h"
#include "game/core/ToolManager.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/fx/PickupParticlesNew.h"
#include "game/fx/SettingsNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/ProgressionResetNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/BossNew.h"
#include "game/run/CameraShakeControllerNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/run/DieNew.h"
#include "game/run/FollowZNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunTally.h"
#include "game/run/RunnerNeighbourLinksNew.h"
#include "game/run/RunningNew.h"
#include "game/run/TraversingCityNew.h"
#include "game/screens/GameOverScreenNew.h"
#include "game/screens/MainScreenNew.h"
#include "game/screens/PauseScreenNew.h"
#include "game/screens/SaveMeManagerNew.h"
#include "game/screens/TopMenuAnimationsNew.h"
#include "game/screens/WheelSurfPopupNew.h"
#include "game/track/FlypackNew.h"
#include "game/track/HelmetNew.h"
#include "game/track/InAirCoinsManagerNew.h"
#include "game/track/MovingONew.h"
#include "game/track/PowerupLinksNew.h"
#include "game/track/SpawnUpgradeManagerNew.h"
#include "game/track/SpringJumpNew.h"
#include "game/track/SuperShoesNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/WallWalkingNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

ENGINE_REGISTER_COMPONENT(GameNew);

namespace {
engine::Ref<GameNew>& instanceSlot() {
    static engine::Ref<GameNew> instance;
    return instance;
}

// Run controllers made so far in the process.
std::uint64_t& controllersMade() {
    static std::uint64_t made = 0;
    return made;
}

// When a search found no run controller: the engine's content generation and the count of
// controllers made then. Track objects ask on every activation, and walking every object
// each time dominated the laying of track in scenes without one; the answer stands until
// a controller is made or the loaded scenes change.
struct Absence {
    std::uint64_t generation = 0;
    std::uint64_t made = 0;
    bool operator==(const Absence&) const = default;
};
std::optional<Absence>& absentSince() {
    static std::optional<Absence> absence;
    return absence;
}

float now() {
    return static_cast<float>(engine::Time::time());
}

// Looked up when asked: the run controller is made before the guard and the camera rig
// of its scene, and test scenes may have neither.
BossNew* guard() {
    return BossNew::Instance();
}

CharacterCameraNew* followCamera() {
    return CharacterCameraNew::Instance();
}

// Null when the camera, its animation or the clip itself is missing, so callers need a single
// test.
engine::AnimationState* cameraClip(const std::string& name) {
    CharacterCameraNew* camera = followCamera();
    engine::Animation* rig = camera ? camera->Animation() : nullptr;
    return rig ? rig->state(name) : nullptr;
}

// Plays one of the camera rig's pans and answers its length at speed 1; a scene without
// the rig has no pans and waits `withoutRig` seconds instead.
float playCameraClip(const std::string& name, float speed, float withoutRig) {
    engine::AnimationState* clip = cameraClip(name);
    if (!clip) {
        return withoutRig;
    }
    // The length returned below ignores this speed. A caller that plays at another speed must
    // divide by it, as Intro does.
    clip->speed = speed;
    followCamera()->Animation()->play(name);
    return clip->length();
}

float aspectOf(CharacterCameraNew& camera) {
    // The floor keeps the divisions by the aspect finite when the camera reports zero.
    return std::max(camera.Aspect(), 0.01f);
}

void applyFieldOfView(CharacterCameraNew& camera, float fov) {
    // The value is stored first and then applied; setting the field alone is not enough for
    // callers that want the new view at once.
    camera.fieldOfView = fov;
    camera.ApplyFieldOfView();
}

// The field of view the camera settles to once the run is on, for this screen's shape.
float normalFollowFieldOfView(CharacterCameraNew& camera) {
    const float fov = camera.currentCameraFollowPlayerConfig.NormalConfig.cameraFOV;
    // A configured value of zero or less falls back to 60 degrees. Dividing by the aspect widens
    // the view on narrow screens: 60 at an aspect of 0.75 gives 80.
    return (fov > 0 ? fov : 60.0f) / aspectOf(camera);
}

// A scene without a camera rig reads swipes through a pinhole camera of 60 degrees
// vertical view looking down +z.
glm::vec3 screenToWorldPoint(const glm::vec3& screen) {
    CharacterCameraNew* camera = followCamera();
    if (const engine::Camera* view = camera ? camera->Camera() : nullptr) {
        return view->screenToWorldPoint(screen);
    }
    const float height = static_cast<float>(std::max(engine::Screen::height(), 1));
    const float width = static_cast<float>(std::max(engine::Screen::width(), 1));
    // The visible height at depth z is 2 * z * tan(30 degrees), shared out over the pixels. At
    // depth 2 on a screen 1000 pixels high that is about 0.0023 units a pixel, so 100 pixels span
    // about 0.23 units.
    const float unitsPerPixel = 2.0f * screen.z * std::tan(glm::radians(30.0f)) / height;
    return {(screen.x - width * 0.5f) * unitsPerPixel, (screen.y - height * 0.5f) * unitsPerPixel, screen.z};
}

bool primaryPressedThisFrame() {
    if (engine::Input::getMouseButtonDown(engine::kMouseLeft)) {
        return true;
    }
    for (const auto& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            return true;
        }
    }
    return false;
}

void pushScreen(const std::string& name) {
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->PushScreen(name);
    }
}
} // namespace

// A controller whose trackDict is still empty counts as no track, so callers that lay or clear
// pieces need only a null check. Code that only reads the controller's flags asks Existing()
// directly.
TrackControllerNew* GameNew::Track() {
    TrackControllerNew* track = TrackControllerNew::Existing();
    return track && !track->trackDict.empty() ? track : nullptr;
}

bool GameNew::IsRunningOnTutorialTrack() {
    TrackControllerNew* track = TrackControllerNew::Existing();
    return track && track->IsRunningOnTutorialTrack;
}

bool GameNew::IsLoadingFinished() {
    // Either the loader has set its flag, or no loading scene is found, as when a run scene is
    // started directly.
    return LoadSceneBase::finished || !engine::Engine::current().findScene("LoadingScene");
}

void GameBase::fields(engine::FieldVisitor& v) {
    v("distancePerMeter", distancePerMeter);
    v("backToCheckpointDelayTime", backToCheckpointDelayTime);
    v("backToCheckpointZoomTime", backToCheckpointZoomTime);
    v("running", running);
}

GameNew::GameNew() {
    // Raising the count makes a remembered absence outdated, so the next Instance() call searches
    // again.
    ++controllersMade();
}

GameNew* GameNew::Instance() {
    auto& slot = instanceSlot();
    if (!slot && engine::Engine::hasCurrent()) {
        auto& absent = absentSince();
        // Taken before the search, so that the stored absence describes the state of things in
        // which the search found nothing.
        const Absence now{engine::Engine::contentGeneration(), controllersMade()};
        if (absent == now) {
            return nullptr;
        }
        // Reached when the slot is empty, which includes a controller that has been destroyed
        // since. A hit fills the slot and clears the absence; a miss records it.
        slot = engine::Engine::current().findObjectOfType<GameNew>(true);
        absent = slot ? std::nullopt : std::optional<Absence>(now);
    }
    return slot.get();
}

void GameNew::ResetInstance() {
    // Both are cleared: a remembered absence left behind would answer null without a new search.
    instanceSlot().reset();
    absentSince().reset();
}

void GameNew::ResetRunState() {
    // What is reset here is held in singletons and statics, which outlive a scene; anything left
    // out would carry over into the next run of the same process. New process-wide run state needs
    // a line here too.
    Remote::RemoteManager::ResetInstance();
    ProgressionResetNew::Reset();
    GameStatsNew::ResetInstance();
    ResetInstance();
    CharacterNew::ResetInstance();
    RunTally::ResetInstance();
    CharacterRenderingNew::ResetInstance();
    CharacterRenderingNew::powerups = {};
    CharacterModelNew::superShoesActive = nullptr;
    ProfileLinks::Reset();
    PowerupLinksNew::ResetAll();
    UIBaseScreenNew::ResetShownThisProcess();
    GameOverScreenNew::ResetCounts();
    PauseScreenNew::ResetPauseCount();
    SaveMeManagerNew::ResetForTests();
    MainScreenNew::ResetCounts();
    WheelSurfPopupNew::ResetStatics();
}

void GameNew::awake() {
    // Published before the rest of awake, so that code called from below gets this object from
    // Instance() without a search.
    instanceSlot() = this;
    RunTally::Instance().Follow(this);
    // A reference already set is kept; only an empty one is looked up in the scene. The same holds
    // for the runner, followZ, die and traversingCity.
    if (!running) {
        running = engine::Engine::current().findObjectOfType<RunningNew>(true);
    }
    if (!character_) {
        SetCharacter(engine::Engine::current().findObjectOfType<CharacterNew>(true));
    }
    if (!followZ) {
        followZ = engine::Engine::current().findObjectOfType<FollowZNew>(true);
    }
    if (!die) {
        // Every death goes through the death state, so that it always ends in the menu.
        DieNew* state = engine::Engine::current().findObjectOfType<DieNew>(true);
        die = state ? state : &gameObject().addComponent<DieNew>();
    }
    if (!traversingCity) {
        traversingCity = engine::Engine::current().findObjectOfType<TraversingCityNew>(true);
    }
    if (BossNew* boss = guard()) {
        boss->Initialize();
    }
    InstallNeighbourLinks();
    attachment = std::make_unique<CharacterAttachmentCollectionNew>();
    PowerupLinksNew::Bind(*this);
    // Time zero gives the lowest speed, or the top speed when there is no ramp-up. This uses the
    // built-in curve, as the remote one is applied at the end of awake.
    currentLevelSpeed = Speed(0, speed);
    stats = &GameStatsNew::Instance();
    ImageManagerNew::Instance().Load();
    // The stats object is shared and can outlive this controller, so these functions look the
    // controller up on each call and do not capture this.
    stats->isFlypackCurrent = [] { return GameNew::Instance() && GameNew::Instance()->IsInFlypackMode(); };
    stats->isFlypackSpringOrBoundCurrent = [] {
        GameNew* game = GameNew::Instance();
        return game && (game->IsInFlypackMode() || game->IsInSpringJumpMode() || game->IsInBoundJumpMode());
    };
    awakeDone = true;
    auto& remote = Remote::RemoteManager::Instance();
    remoteHandle_ = remote.OnRemoteDataRefresh.subscribe([this] { ApplyRemoteConfig(); });
    // Called once by hand as well, since the subscription above only hears of later refreshes.
    ApplyRemoteConfig();
}

void GameNew::SetCharacter(CharacterNew* character) {
    // The old runner is always left first, also when the new one is null. Otherwise its events
    // would keep calling this controller next to those of the new runner.
    leaveCharacter();
    if (!character) {
        return;
    }
    character_ = engine::Ref<CharacterNew>(*character);
    characterBound_ = true;
    // The links are bound before Initialize, so a runner that asks its neighbours while being set
    // up already gets answers.
    RunnerNeighbourLinksNew::Bind(*this);
    character->Initialize();
    stumbleHandle_ = character->OnStumble.subscribe(
        [this](CharacterBase::StumbleType, CharacterBase::StumbleHorizontalHit,
               CharacterBase::StumbleVerticalHit, const std::string& name) { OnStumble(name); });
    hitHandle_ = character->OnCriticalHit.subscribe(
        [this](CharacterBase::CriticalHitType kind) { OnCriticalHit(static_cast<int>(kind)); });
    landingHandle_ =
        character->OnLanding.subscribe([this](engine::Transform&) { OnCharacterLanding.raise(); });
}

void GameNew::leaveCharacter() {
    // A flag of its own is needed because character_ reads as empty once the runner is destroyed,
    // and the neighbour links must still be reset in that case.
    if (!characterBound_) {
        return;
    }
    // A runner already destroyed took its events with it.
    if (CharacterNew* c = character_.get()) {
        c->OnStumble.unsubscribe(stumbleHandle_);
        c->OnCriticalHit.unsubscribe(hitHandle_);
        c->OnLanding.unsubscribe(landingHandle_);
    }
    character_ = {};
    characterBound_ = false;
    CharacterNeighboursNew::Reset();
}

glm::vec3 GameNew::RunnerPosition() const {
    // Without a runner this is the origin, so callers that use only the position need no check of
    // their own.
    return character_ ? character_->Position() : glm::vec3(0);
}

void GameNew::start() {
    startRoutine(GameIntro());
}

void GameNew::onDisable() {
    // Only a loaded profile has changes to keep; leaving a run must not load one.
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        profile->SaveIfDirty();
    }
}

void GameNew::onDestroy() {
    leaveCharacter();
    // The handler captures this, so it must not stay subscribed after the controller is destroyed.
    Remote::RemoteManager::Instance().OnRemoteDataRefresh.unsubscribe(remoteHandle_);
    // Cleared only if it still names this object; a newer controller may already have taken the
    // slot in its own awake.
    if (instanceSlot().get() == this) {
        instanceSlot().reset();
    }
}

void GameNew::ApplyRemoteConfig() {
    const Remote::RemoteData& data = Remote::RemoteManager::Instance().GetRemoteData();
    // Built apart from the live curve and then taken or dropped as a whole, so a bad value never
    // mixes with good ones. The tests below are written as !(x > 0) so that a value that is not a
    // number is refused too.
    SpeedInfo next;
    next.min = static_cast<float>(data.ForwardMinSpeed);
    next.max = static_cast<float>(data.ForwardMaxSpeed);
    next.rampUpDuration = data.ForwardTransTime;
    // A configuration that stands the runner still or runs it backwards would stall the
    // run and divide by zero in the lane-change time; such a curve is not taken.
    if (!(next.min > 0) || !(next.max > 0) || !std::isfinite(next.rampUpDuration)) {
        engine::Log::warning(engine::Log::format("Remote speed curve ignored: min ", next.min, ", max ",
                                                 next.max, ", ramp-up ", next.rampUpDuration));
    } else {
        speed = next;
    }
    // Judged apart from the speed curve: a refused curve does not hold back a good sensitivity. A
    // refused sensitivity leaves the present swipe distance in place.
    if (std::isfinite(data.TouchSensitivity) && data.TouchSensitivity >= 0) {
        swipe.distanceMin = data.TouchSensitivity;
    }
}

float GameNew::Speed(float time, const SpeedInfo& info) {
    // A ramp-up of zero or less starts at the top speed instead of dividing by it.
    if (info.rampUpDuration > 0 && time < info.rampUpDuration) {
        // A straight line from min to max. With min 100, max 200 and a ramp-up of 60 seconds, time
        // 15 gives 125, and from 60 seconds on the speed stays at 200.
        return info.min + time / info.rampUpDuration * (info.max - info.min);
    }
    return info.max;
}

bool GameNew::isCurrent(const engine::Ref<CharacterStateNew>& state) const {
    // An empty reference is never current. Without the first test a missing state would match the
    // null state held in the menu and the intro.
    return state && characterState.get() == state.get();
}

bool GameNew::IsInRunningMode() const {
    return running && characterState.get() == static_cast<CharacterStateNew*>(running.get());
}

float GameNew::NormalizedGameSpeed() const {
    // Relative to the lowest speed: at a min of 100 a current speed of 150 gives 1.5. A min of
    // zero or less answers 1 and avoids the division.
    return speed.min > 0 ? currentSpeed / speed.min : 1.0f;
}

float GameNew::GetDuration() const {
    // Seconds of play since the intro began. updateClocks moves startTime along in a tutorial or a
    // purchase, so that time is not included.
    return now() - startTime;
}

void GameNew::update() {
    const float dt = engine::Time::deltaTime();
    // The clocks go first, so that currentLevelSpeed already belongs to this frame when the state
    // is stepped.
    updateClocks(now(), dt);
    stepCurrentState();
    // Attachments rest under either kind of pause and while no state is set. The state step above
    // and the power-up times below are not held back by these flags.
    if (!Paused && !_game_paused && characterState) {
        attachment->Update();
    }
    stats->UpdatePowerupTimes(dt);
    CountScoreForDisplay();
}

void GameNew::CountScoreForDisplay() {
    // The in-run display computes the score once per frame while a run is on; a scene
    // without an interface (the test track) has none, so the run controller does it.
    if (IsInGame.Value() && characterState && !runHasDisplay_) {
        stats->CalculateScore();
    }
}

void GameNew::InstallNeighbourLinks() {
    // The profile code reaches the run through these functions. They ask the shared objects on
    // each call and capture nothing, so they stay valid after this controller is gone.
    ProfileLinks::scoreBooster5Activated = [] { return GameStatsNew::Instance().scoreBooster5Activated(); };
    ProfileLinks::scoreBooster10Activated = [] { return GameStatsNew::Instance().scoreBooster10Activated(); };
    ProfileLinks::currentTaskSetChange = [](int taskSet) {
        TrackControllerNew* track = TrackControllerNew::Existing();
        // Without a track controller the answer is -1.
        return track ? track->CurrentTaskSetChange(taskSet) : -1;
    };
}

void GameNew::updateClocks(float time, float dt) {
    if (SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME || IsRunningOnTutorialTrack()) {
        // Moving both starts forward by the frame's length keeps the elapsed time where it was.
        // With a start of 10 at time 30, 20 seconds have passed; after a frame of 0.5 the values
        // are 10.5 and 30.5, still 20 apart.
        startTime += dt;
        internalStartTime += dt;
        return;
    }
    // This clock drives the speed ramp, while startTime below drives the counted seconds. Intro
    // sets both to the same moment.
    t = time - internalStartTime;
    currentLevelSpeed = Speed(t, speed);
    const float seconds = time - startTime;
    // The cap lies below the largest int, so the conversion cannot overflow, and a start in the
    // future counts as zero.
    mRunSecond = seconds > 0 ? static_cast<int>(std::min(seconds, 2.0e9f)) : 0;
    if (mLastRunSecond < mRunSecond) {
        // Only the seconds not yet reported are sent: going from 4 to 7 in one long frame reports
        // 3.
        TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::TimeDeath, mRunSecond - mLastRunSecond, -1);
        mLastRunSecond = mRunSecond;
    }
}

void GameNew::stepCurrentState() {
    // With no state, as in the menu and the intro, an old routine may still be held here but is
    // not stepped.
    if (!characterState || !currentThread.valid()) {
        return;
    }
    // The step may change the state; the routine being run must outlive its own step.
    engine::Routine stepping = std::move(currentThread);
    stepping.step();
    // A valid routine here means that the step changed the state, so the new one is kept and the
    // old one is dropped on return. Otherwise the stepped routine goes back to be continued next
    // frame.
    if (!currentThread.valid()) {
        currentThread = std::move(stepping);
    }
}

void GameNew::ChangeState(CharacterStateNew* state) {
    characterState = state;
    if (state) {
        // Begin is called at once, so anything a state reads there must be set before the change.
        // The routine it returns replaces the old one and is stepped from update(). A null state
        // leaves the old routine in place, idle.
        currentThread = state->Begin();
    }
}

void GameNew::changeStateTo(CharacterStateNew* state, const char* what) {
    // Passing null on to ChangeState would leave the runner with no state at all, so a state the
    // scene lacks is only logged and the present one goes on.
    if (!state) {
        engine::Log::warning(
            engine::Log::format("No ", what, " state in the scene; the runner stays as it is."));
        return;
    }
    ChangeState(state);
}

void GameNew::TriggerPause(bool pauseGame) {
    // This flag is separate from Paused. Input and attachments go on only when both are clear, so
    // ending one pause does not lift the other flag.
    _game_paused = pauseGame;
    engine::Time::setTimeScale(pauseGame ? 0.0f : 1.0f);
    OnPauseChange.raise(_game_paused);
}

void GameNew::Pause(bool active) {
    engine::Log::debug(engine::Log::format("GameNew.Pause ", active));
    Paused = active;
    // Pausing here only mutes the sound and sets the flag; the time scale is left to TriggerPause.
    // Resuming does set the time scale back to 1.
    if (active) {
        engine::AudioListener::setVolume(0);
        return;
    }
    engine::Time::setTimeScale(1);
    // The volume comes back only if the player has sound switched on.
    engine::AudioListener::setVolume(SettingsNew::Instance().OptionSound() ? 1.0f : 0.0f);
}

void GameNew::UpdateMeters() {
    // A distance of zero or less falls back to 8 units a meter. At 8, a z of 20 is 2.5 and rounds
    // to 2, while a z of 28 is 3.5 and rounds to 4.
    const float perMeter = distancePerMeter > 0 ? distancePerMeter : 8.0f;
    // Halves go to the even meter, as the displayed distance always has.
    stats->meters = static_cast<float>(std::nearbyint(RunnerPosition().z / perMeter));
}

void GameNew::LayTrackChunks() {
    const float z = RunnerPosition().z;
    if (TrackControllerNew* track = Track()) {
        // Both calls get the same z, read once, so music and pieces agree on where the runner is.
        track->ChangeBackgroundMusic(z);
        track->LayTrackPieces(z);
    }
}

void GameNew::ResetEnemy() {
    if (BossNew* boss = guard()) {
        // WillDie turns the guard off, so it is turned on again before its state is reset and it
        // is hidden.
        boss->setEnabled(true);
        boss->MuteProximityLoop();
        boss->ResetCatchUp();
        boss->ResetModelRootPosition();
        boss->ShowEnemies(false);
    }
}

float GameNew::GetExpCoefficient() const {
    const PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance();
    return profile ? static_cast<float>(
                         LevelExpManagerNew::Instance().GetExpCoefficient(profile->AmountOfLevel()))
                   : 1.0f;
}

// Input.

void GameNew::HandleControls() {
    // The window for a double tap runs down here, also during a pause. Once it is over the count
    // returns to zero, so the next press is a first tap again.
    if (doubleTapDelay <= 0) {
        touchCount = 0;
        doubleTapDelay = 0;
    } else {
        doubleTapDelay -= engine::Time::deltaTime();
    }
    if (!Paused && !_game_paused) {
        HandleTouchInput();
    }
}

void GameNew::HandleTouchInput() {
    // Only the first finger counts; others are ignored.
    if (engine::Input::touchCount() <= 0) {
        return;
    }
    const engine::Touch touch = engine::Input::getTouch(0);
    const float time = now();
    if (touch.phase == engine::TouchPhase::Began) {
        touchBegan(touch.position, time);
    }
    if (touch.phase == engine::TouchPhase::Moved) {
        delta += touch.deltaPosition;
        // This is a squared length, so the limit of 0.1 means a summed movement of about 0.32.
        // Beyond it the touch is taken as a stroke and no longer counts towards a double tap.
        if (glm::dot(delta, delta) > 0.1f) {
            touchCount = 0;
        }
    }
    const bool tracked = touch.phase == engine::TouchPhase::Moved ||
                         touch.phase == engine::TouchPhase::Ended ||
                         touch.phase == engine::TouchPhase::Canceled;
    // currentSwipe is empty once a direction has been sent, so one stroke gives at most one swipe,
    // however far the finger goes on.
    if (tracked && currentSwipe) {
        touchTracked(touch.position, touch.phase == engine::TouchPhase::Ended, time);
    }
}

void GameNew::HandleMouseInput() {
    const glm::vec2 mouse = engine::Input::mousePosition();
    if (engine::Input::getMouseButtonDown(engine::kMouseLeft)) {
        touchBegan(mouse, now());
    } else if (engine::Input::getMouseButtonUp(engine::kMouseLeft) && currentSwipe) {
        // The mouse is judged only when the button is released, while a finger is judged on each
        // movement.
        touchTracked(mouse, true, now());
    }
}

void GameNew::touchBegan(const glm::vec2& position, float time) {
    // Each press starts a new stroke with start and end at the same point, replacing one that
    // never became a swipe.
    currentSwipe = SwipeNew{{position, 0}, {position, 0}, time, time};
    if (touchCount == 0) {
        // The first press opens a window of a quarter of a second. A second press before
        // HandleControls closes it, with no real movement between, is a double tap.
        doubleTapDelay = 0.25f;
        touchCount = 1;
        return;
    }
    if (++touchCount == 2) {
        // Back to zero before the state is told, so a third quick press starts a new pair.
        touchCount = 0;
        if (characterState) {
            characterState->HandleDoubleTap();
        }
    }
}

void GameNew::touchTracked(const glm::vec2& position, bool ended, float time) {
    if (ended) {
        delta = {0, 0};
    }
    // Needs a stroke in progress; both callers test currentSwipe first.
    currentSwipe->endTime = time;
    currentSwipe->end = {position, 0};
    const SwipeDirNew dir = AnalyzeSwipe(*currentSwipe);
    // Still too short: the stroke is kept and measured again from the same start at the next
    // movement.
    if (dir == SwipeDirNew::None) {
        return;
    }
    // The stroke is closed before the state hears of it, so the rest of the movement cannot send a
    // second swipe. It is sent as soon as it is long enough, without waiting for the finger to
    // lift.
    currentSwipe.reset();
    if (characterState) {
        characterState->HandleSwipe(dir);
    }
}

SwipeDirNew GameNew::AnalyzeSwipe(const SwipeNew& s) const {
    // The length is measured between points two units in front of the camera, so the limit is in
    // world units and not in pixels. The direction below is taken from the pixels.
    const glm::vec3 a = screenToWorldPoint({s.start.x, s.start.y, 2});
    const glm::vec3 b = screenToWorldPoint({s.end.x, s.end.y, 2});
    if (glm::distance(a, b) < swipe.distanceMin) {
        return SwipeDirNew::None;
    }
    const glm::vec3 v = s.end - s.start;
    const std::pair<SwipeDirNew, float> candidates[] = {{SwipeDirNew::Up, v.y},
                                                        {SwipeDirNew::Down, -v.y},
                                                        {SwipeDirNew::Left, -v.x},
                                                        {SwipeDirNew::Right, v.x}};
    SwipeDirNew result = SwipeDirNew::None;
    float best = 0;
    for (const auto& [dir, value] : candidates) {
        // The largest part of the movement wins: 30 to the right and 80 down gives Down. The
        // strict test lets the earlier entry win a tie, so 50 right and 50 up gives Up, and no
        // movement gives None.
        if (value > best) {
            best = value;
            result = dir;
        }
    }
    return result;
}

// The run's sequences.

void GameNew::StartGame() {
    SDKManager::Instance().TrackEvent("UE", "button", "开始游戏");
    SDKManager::Instance().TrackEvent("game", "game_status", "开始");
    startGameTime = now();
    StartNewRun();
    pushScreen("IngameUI");
    SaveMeManagerNew::ResetSaveMeForNewRun();
}

void GameNew::StartNewRun() {
    // Asked once a run: without a controller the look-up would search the scene each frame.
    runHasDisplay_ = UIScreenControllerNew::isInstanced();
    SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME = false;
    IsInTopMenu = false;
    IsInGame = true;
    AudioPlayerNew::instance().PlaySound("ChristmasGameStart", 0.5f, 1.0f, 1.0f);
    // Clearing the state keeps anything from being stepped while Intro plays; Intro sets the
    // running state at its end.
    ChangeState(nullptr);
    startRoutine(Intro());
}

void GameNew::StartTopMenu() {
    // Leaves the last state, usually the death state, so that it is no longer stepped behind the
    // menu.
    ChangeState(nullptr);
    startRoutine(TopMenu());
}

engine::Routine GameNew::GameIntro() {
    // Makes TopMenu wait for loading and play the opening pan. TopMenu clears it after the pan, so
    // later returns to the menu skip both.
    firstStart = true;
    ChangeState(nullptr);
    startRoutine(TopMenu());
    co_await engine::nextFrame();
}

void GameNew::StageMenuSequenceNew() {
    if (BossNew* boss = guard()) {
        boss->ShowEnemies(false);
        boss->ResetModelRootPosition();
        // The guard's own routines are stopped before it is turned off, so that none of them goes
        // on moving it behind the menu.
        boss->stopAllRoutines();
        boss->setEnabled(false);
    }
    if (character_) {
        character_->stopAllRoutines();
    }
    if (CharacterModelNew* model = RunnerModel(); model && model->meshBlobShadow) {
        model->meshBlobShadow->setEnabled(true);
    }
    if (TopMenuAnimationsNew* stage = TopMenuAnimationsNew::Instance()) {
        stage->StartPlayIdleRummagesAnimation();
    }
    if (CharacterCameraNew* camera = followCamera()) {
        // The follow camera stays off in the menu and gets a menu view of 43 degrees over the
        // aspect; at an aspect of 0.5 that is 86.
        camera->setEnabled(false);
        applyFieldOfView(*camera, 43.0f / aspectOf(*camera));
    }
    OnStageMenuSequence.raise();
    if (attachment->IsActive(attachment->superShoesAttachment)) {
        SuperShoesNew::Instance().StopUse();
        if (CharacterNew* runner = CharacterNew::Instance()) {
            runner->SetIsJumpingHigher(false);
        }
    }
    HelmetNew::Instance().HardReset();
    // flypack is held as a plain state, so the cast gives null when it is empty or of another
    // type, and the reset is skipped.
    if (auto* flight = dynamic_cast<FlypackNew*>(flypack.get())) {
        flight->ResetTurboHeadstart();
    }
    stats->ClearPowerups();
    // WillDie pauses the power-up times; a run that ends without a revive has them released here.
    stats->pausePowerups = false;
}

engine::Routine GameNew::TopMenu() {
    IsInGame = false;
    IsInTopMenu = true;
    AudioPlayerNew::instance().PlayMusic("Start_station_bg", 1.0f);
    if (followZ) {
        followZ->setEnabled(false);
    }
    if (BossNew* boss = guard()) {
        boss->MuteProximityLoop();
    }
    if (TrackControllerNew* track = Track()) {
        track->DeactivateTrackPieces();
    }
    attachment->Resume();
    attachment->StopWithNoEnding();
    // update() leaves the attachments alone while no state is set, so they are updated once by
    // hand after the stop.
    attachment->Update();
    stats->ClearPowerups();
    if (Track()) {
        InAirCoinsManagerNew::Instance().ReleaseCoins();
    }
    StageMenuSequenceNew();
    if (CharacterCameraNew* camera = followCamera()) {
        camera->SetCameraToTopMenu();
    }
    if (!firstStart) {
        OnMenuScreenShown.raise();
        co_await engine::nextFrame();
        co_return;
    }
    co_await engine::until([] { return IsLoadingFinished(); });
    SDKManager::Instance().TrackEvent("UE", "view_show", "开场动画开始");
    float clipSpeed = 1;
    float remaining = playCameraClip("introPan", clipSpeed, 0);
    while (remaining > 0) {
        remaining -= engine::Time::deltaTime();
        if (primaryPressedThisFrame()) {
            // Each press doubles the speed and halves the time left, so the wait still matches the
            // clip. With 2 seconds left, one press leaves 1 second at speed 2 and another leaves
            // half a second at speed 4.
            clipSpeed *= 2;
            if (engine::AnimationState* pan = cameraClip("introPan")) {
                pan->speed = clipSpeed;
            }
            remaining /= 2;
        }
        co_await engine::nextFrame();
    }
    firstStart = false;
    SDKManager::Instance().TrackEvent("UE", "view_show", "开场动画结束");
    // The main menu cannot be shown without the screen controller, so the routine stays here,
    // logging each frame, until there is one.
    while (!UIScreenControllerNew::isInstanced()) {
        engine::Log::error("UIScreenControllerNew.Instance == null");
        co_await engine::nextFrame();
    }
    SDKManager::Instance().TrackEvent("UE", "view_show", "准备主页");
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->ShowMainMenu();
    }
    OnMenuScreenShown.raise();
    co_await engine::nextFrame();
}

engine::Routine GameNew::Intro() {
    stats->Reset();
    // Stopped and then updated by hand, for the state is still null here and update() passes the
    // attachments by.
    attachment->Stop();
    attachment->Update();
    IsIntroEnd = false;
    if (BossNew* boss = guard()) {
        boss->MuteProximityLoop();
    }
    isDead = false;
    if (PickupParticlesNew* pickups = PickupParticlesNew::Instance(); pickups && pickups->CoinEFX) {
        pickups->CoinEFX->transform().setLocalPosition(PickupParticlesNew::coinEfxOffset);
    }
    if (BossNew* boss = guard()) {
        boss->ShowEnemies(true);
        boss->PlayIntro();
    }
    if (TrackControllerNew* track = Track()) {
        // The track is restarted and laid from zero before the runner is restarted further down.
        track->Restart();
        track->LayTrackPieces(0);
    }
    currentLevelSpeed = Speed(0, speed);
    startTime = internalStartTime = now();
    // Both must go back to zero. If the reported seconds stayed at 90 from the last run, the first
    // 90 seconds of this one would not reach the missions.
    mRunSecond = mLastRunSecond = 0;
    if (character_) {
        character_->Restart();
    }
    SpawnUpgradeManagerNew::Instance().Restart();
    // Without a camera rig the start still takes its second, so the runner's intro plays.
    const float clipLength = playCameraClip("startPan", 0.6f, 1.0f);
    if (TopMenuAnimationsNew* stage = TopMenuAnimationsNew::Instance()) {
        stage->OnNewGameStart();
    }
    UIScreenControllerNew::isGetBtnPressed = true;
    OnIntroRun.raise();
    // At a speed of 0.6 the clip lasts longer than its length: 3 seconds become 5.
    const float endTime = now() + clipLength / 0.6f;
    CharacterCameraNew* camera = followCamera();
    const float startFov = camera ? camera->fieldOfView : 0;
    const float endFov = camera ? normalFollowFieldOfView(*camera) : 0;
    while (endTime > now()) {
        if (CharacterCameraNew* rig = followCamera()) {
            // The blend is held to the last 0.6 seconds. Until then the clamp gives 1 and the view
            // stays at startFov; with 0.3 seconds left it is halfway to endFov.
            applyFieldOfView(*rig,
                             endFov + (startFov - endFov) * std::clamp((endTime - now()) / 0.6f, 0.0f, 1.0f));
        }
        co_await engine::nextFrame();
    }
    if (CharacterCameraNew* rig = followCamera()) {
        // The loop can end before its last blend reaches the goal, so the exact value is set once
        // more.
        applyFieldOfView(*rig, endFov);
        rig->StartRun(RunnerPosition(), glm::quat(1, 0, 0, 0));
    }
    if (BossNew* boss = guard()) {
        boss->setEnabled(true);
    }
    if (followZ) {
        followZ->setEnabled(true);
    }
    if (BossNew* boss = guard(); boss && IsRunningOnTutorialTrack()) {
        boss->ResetCatchUp();
    }
    // The state is set only after the pan, when the camera, the guard and followZ are on, because
    // the runner is stepped from then on.
    changeStateTo(running.get(), "running");
    if (ToolManager* tools = ToolManager::Instance(); tools && tools->FpsTool) {
        tools->FpsTool->StartCalculate();
    }
    co_await engine::nextFrame();
}

CharacterModelNew* GameNew::RunnerModel() {
    CharacterRenderingNew* rendering = CharacterRenderingNew::Instance();
    return rendering ? rendering->characterModel.get() : nullptr;
}

void GameNew::GameStart() {
    IsIntroEnd = true;
    // Undoes the flag that Intro raised for the length of the start.
    UIScreenControllerNew::isGetBtnPressed = false;
    OnGameStarted.raise();
}

// The death decision.

void GameNew::OnStumble(const std::string& colliderName) {
    // Listeners hear of each stumble, whether or not it leads to a death.
    OnCharacterStumble.raise(colliderName);
    if (character_ && character_->IsStumbling() && characterState) {
        startRoutine(StumbleDeathSequence());
    }
}

void GameNew::OnCriticalHit(int hitType) {
    // Hits are ignored while no state is set, so a runner in the menu or the intro cannot die.
    if (!characterState) {
        return;
    }
    // Kept for later: WillDie, ReviveNew and the death state all ask whether the hit was a fall
    // into water.
    type = hitType;
    AudioPlayerNew::instance().PlaySound("mirva_Qx_death", true);
    // The flag handed on is false for water and true for each other kind of hit.
    characterState->HandleCriticalHit(hitType != kFallIntoWater);
}

engine::Routine GameNew::StumbleDeathSequence() {
    // The speed drops at once; the hit itself follows a fifth of a second later.
    currentSpeed = speed.min;
    co_await engine::seconds(0.2);
    // Asked after the wait, because the run may have ended or a flight or jump may have begun in
    // the meantime; the stumble then has no further effect.
    if (!IsInGame.Value() || IsInFlypackMode() || IsInSpringJumpMode() || IsInBoundJumpMode()) {
        co_return;
    }
    if (character_) {
        character_->CrossFadeModel("death_bounce", 0.2f);
    }
    // The state may have been cleared during the wait, so it is tested again.
    if (characterState) {
        characterState->HandleCriticalHit(true);
    }
}

void GameNew::WillDie() {
    // The helmet is asked first and ends the matter: it is used up, the guard and the stumble are
    // reset, and the current state goes on.
    if (attachment->IsActive(attachment->helmetAttachment)) {
        attachment->helmetAttachment->Stop(StopFlagNew::STOP);
        if (BossNew* boss = guard()) {
            boss->Restart(true);
            boss->MuteProximityLoop();
            boss->ResetCatchUp();
        }
        if (character_ && character_->IsStumbling()) {
            character_->StopStumble();
        }
        stats->RemoveHoverHelmPowerup();
        // Only a fall into water moves the runner here; after other hits it goes on from where it
        // is.
        if (character_ && type == kFallIntoWater) {
            character_->SetFrontToCheckPoint();
        }
        return;
    }
    if (IsRunningOnTutorialTrack()) {
        // Further hits during the return are dropped, so only one return runs at a time.
        if (!goingBackToCheckpoint) {
            startRoutine(BackToCheckPointSequence());
        }
        return;
    }
    // From here on the death is real. The power-up times stay paused until a revive or the menu
    // releases them.
    stats->pausePowerups = true;
    MovingONew::ActivateAutoPilot();
    BossNew* boss = guard();
    if (boss) {
        boss->setEnabled(false);
    }
    // Cleared before the guard gets its chance below, so a catch from an earlier death cannot
    // delay this one's offer.
    DieNew::IsCatchByBoss = false;
    if (boss && boss->isShowing) {
        catchOrLose(*boss);
    }
    isDead = true;
    // Measured from startTime, so time spent in a purchase or on the tutorial track is left out.
    stats->duration = now() - startTime;
    OnGameEnded.raise();
    // Ends pending sequences of this controller, such as a stumble still waiting to deliver its
    // hit, before the death state takes over.
    stopAllRoutines();
    ChangeState(die.get());
}

void GameNew::catchOrLose(BossNew& boss) {
    // The runner's current clip decides what the guard does: it is hidden after death_moving,
    // falls along after intoWater, and otherwise catches the runner if there is an animation to
    // work with.
    if (character_ && character_->IsModelClipPlaying("death_moving")) {
        boss.ShowEnemies(false);
    } else if (character_ && character_->IsModelClipPlaying("intoWater")) {
        boss.FallIntoWater();
    } else if (CharacterRenderingNew* rendering = CharacterRenderingNew::Instance();
               rendering && rendering->characterAnimation) {
        boss.CatchPlayer(*rendering->characterAnimation);
    }
}

engine::Routine GameNew::BackToCheckPointSequence() {
    goingBackToCheckpoint = true;
    ++checkpointReturns;
    if (running) {
        // The running state is paused for the delay only and released before the runner is moved
        // back.
        running->Pause(true);
    }
    co_await engine::seconds(backToCheckpointDelayTime);
    if (running) {
        running->Pause(false);
    }
    // The run may have ended during the delay; then the runner stays put, but the flag below is
    // still cleared.
    if (IsInGame.Value() && character_) {
        character_->SetBackToCheckPoint(backToCheckpointZoomTime);
        co_await engine::seconds(backToCheckpointZoomTime);
    }
    goingBackToCheckpoint = false;
}

void GameNew::ReviveNew() {
    // Undoes what WillDie did: the guard, the stumble, the power-up times and the run flags are
    // put back before the running state returns.
    ResetEnemy();
    if (character_ && character_->IsStumbling()) {
        character_->StopStumble();
    }
    if (character_) {
        character_->ResetWalls();
    }
    stats->pausePowerups = false;
    IsInGame = true;
    stopAllRoutines();
    if (CharacterCameraNew* camera = followCamera()) {
        camera->ReviveNew();
    }
    // A runner that fell into water is moved before the running state begins, since its place is
    // in the water.
    if (character_ && type == kFallIntoWater) {
        character_->SetFrontToCheckPoint();
    }
    changeStateTo(running.get(), "running");
    isDead = false;
}

engine::Routine GameNew::SkipRevive() {
    // After a tenth of a second the death state is told to stop waiting, which leads it on to the
    // game over screen.
    co_await engine::seconds(0.1);
    if (DieNew* state = DieNew::Instance()) {
        state->SkipRevive(true);
    }
}

// Power-up entry points.

void GameNew::PickupFlypack() {
    StartFlypack();
    stats->flypackPickups(stats->flypackPickups() + 1);
}

void GameNew::StartFlypack() {
    if (auto* flight = dynamic_cast<FlypackNew*>(flypack.get())) {
        // Megaheadstart uses the same state with headStart set, so a picked-up flypack must put
        // both values back.
        flight->headStart = false;
        flight->powerType = PropTypeNew::flypack;
    }
    changeStateTo(flypack.get(), "flypack");
}

void GameNew::PickupPogostick(bool willShowPickup) {
    StartSpringJump(willShowPickup);
    stats->powerJumperPickups(stats->powerJumperPickups() + 1);
}

void GameNew::StartSpringJump(bool willShowPickup) {
    if (auto* spring = dynamic_cast<SpringJumpNew*>(springJump.get())) {
        spring->powerType = PropTypeNew::springJump;
        spring->WillShowPickup(willShowPickup);
    }
    changeStateTo(springJump.get(), "spring-jump");
}

void GameNew::Megaheadstart() {
    auto* flight = dynamic_cast<FlypackNew*>(flypack.get());
    // A flight that accepts the turbo needs no change of state. Otherwise a new flight starts as a
    // head start, unless the runner is dead, in which case listeners are not told either.
    if (!flight || !flight->ActivateTurboHeadstart()) {
        if (isDead) {
            return;
        }
        if (flight) {
            flight->headStart = true;
            flight->powerType = PropTypeNew::headstart;
        }
        changeStateTo(flypack.get(), "flypack");
    }
    OnTurboHeadstartInput.raise();
}

void GameNew::PickupBound(float jumpHeight, float jumpDistance, float totalDistance, float startY) {
    // The jump starts at the runner's own x and z, but at the height the caller gives.
    const glm::vec3 p = RunnerPosition();
    StartBoundJump(jumpHeight, jumpDistance, totalDistance, p.x, startY, p.z);
    stats->powerJumperPickups(stats->powerJumperPickups() + 1);
}

void GameNew::StartBoundJump(float jumpHeight, float jumpDistance, float totalDistance, float x, float y,
                             float z) {
    // Stored before the change of state, because ChangeState calls Begin at once.
    boundJumpRequest = {jumpHeight, jumpDistance, totalDistance, {x, y, z}};
    changeStateTo(boundJump.get(), "bound-jump");
}

void GameNew::StartSpeedUp() {
    changeStateTo(speedup.get(), "speed-up");
}

bool GameNew::OnStartWall(SwipeDirNew dir) {
    // False is returned only when there is no wall state; in that case the present state goes on.
    if (!wallWalking) {
        return false;
    }
    wallDirection = dir;
    auto* wallRun = dynamic_cast<WallWalkingNew*>(wallWalking.get());
    CharacterNew* runner = CharacterNew::Instance();
    if (wallRun && runner) {
        // The wall is handed over before the change of state, so it is already known when the
        // state begins.
        if (engine::GameObject* wall = runner->CanWallWithSwipeDir(static_cast<int>(dir))) {
            wallRun->SetData(dir, *wall);
        }
    }
    ChangeState(wallWalking.get());
    return true;
}

void GameNew::PickupTransition() {
    changeStateTo(traversingCity.get(), "city-traversal");
}
