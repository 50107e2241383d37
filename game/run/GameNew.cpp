#include "game/run/GameNew.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/FPSTool.h"
#include "game/core/ImageManagerNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileLinks.h"
#include "game/core/RemoteManager.h"
#include "game/core/ToolManager.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/fx/SettingsNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/ProgressionResetNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/run/DieNew.h"
#include "game/run/FollowZNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunCharacterLink.h"
#include "game/run/RunProfileSeam.h"
#include "game/run/RunSceneWorld.h"
#include "game/run/RunStandInCharacter.h"
#include "game/run/RunTally.h"
#include "game/run/RunningNew.h"
#include "game/run/TraversingCityNew.h"
#include "game/screens/GameOverScreenNew.h"
#include "game/screens/MainScreenNew.h"
#include "game/screens/PauseScreenNew.h"
#include "game/screens/SaveMeManagerNew.h"
#include "game/track/FlypackNew.h"
#include "game/track/MovingONew.h"
#include "game/track/PowerupLinksNew.h"
#include "game/track/SpawnUpgradeManagerNew.h"
#include "game/track/SpringJumpNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/WallWalkingNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(GameNew);

namespace {
engine::Ref<GameNew>& instanceSlot() {
    static engine::Ref<GameNew> instance;
    return instance;
}

float now() {
    return static_cast<float>(engine::Time::time());
}
} // namespace

void GameBase::fields(engine::FieldVisitor& v) {
    v("distancePerMeter", distancePerMeter);
    v("backToCheckpointDelayTime", backToCheckpointDelayTime);
    v("backToCheckpointZoomTime", backToCheckpointZoomTime);
    v("running", running);
}

GameNew* GameNew::Instance() {
    auto& slot = instanceSlot();
    if (!slot && engine::Engine::hasCurrent()) {
        slot = engine::Engine::current().findObjectOfType<GameNew>(true);
    }
    return slot.get();
}

void GameNew::ResetInstance() {
    instanceSlot().reset();
}

void GameNew::ResetRunState() {
    Remote::RemoteManager::ResetInstance();
    ProgressionResetNew::Reset();
    RunProfileSeam::ResetInstance();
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
}

void GameNew::awake() {
    instanceSlot() = this;
    RunTally::Instance().Follow(this);
    if (!world_) {
        world_ = std::make_unique<RunSceneWorld>();
    }
    if (!running) {
        running = engine::Engine::current().findObjectOfType<RunningNew>(true);
    }
    if (!character_) {
        if (CharacterNew* scene = engine::Engine::current().findObjectOfType<CharacterNew>(true)) {
            SetCharacter(std::make_unique<RunCharacterLink>(*scene, *this));
        }
    }
    if (!character_) {
        engine::Engine& engine = engine::Engine::current();
        engine::GameObject* body = engine.find("Character");
        if (!body) {
            body = &engine.createObject("Character");
        }
        auto standIn = std::make_unique<RunStandInCharacter>(*body, [this] { return currentSpeed; });
        standIn->CollectObstacles();
        SetCharacter(std::move(standIn));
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
    world_->GuardInitialize();
    InstallNeighbourLinks();
    attachment = std::make_unique<CharacterAttachmentCollectionNew>();
    PowerupLinksNew::Bind(*this);
    currentLevelSpeed = Speed(0, speed);
    stats = &GameStatsNew::Instance();
    ImageManagerNew::Instance().Load();
    stats->isFlypackCurrent = [] { return GameNew::Instance() && GameNew::Instance()->IsInFlypackMode(); };
    stats->isFlypackSpringOrBoundCurrent = [] {
        GameNew* game = GameNew::Instance();
        return game && (game->IsInFlypackMode() || game->IsInSpringJumpMode() || game->IsInBoundJumpMode());
    };
    awakeDone = true;
    auto& remote = Remote::RemoteManager::Instance();
    remoteHandle_ = remote.OnRemoteDataRefresh.subscribe([this] { ApplyRemoteConfig(); });
    ApplyRemoteConfig();
}

void GameNew::SetCharacter(std::unique_ptr<RunCharacterSeam> character) {
    if (character_) {
        character_->OnStumble.unsubscribe(stumbleHandle_);
        character_->OnCriticalHit.unsubscribe(hitHandle_);
        character_->OnLanding.unsubscribe(landingHandle_);
    }
    character_ = std::move(character);
    if (!character_) {
        return;
    }
    character_->Initialize();
    stumbleHandle_ = character_->OnStumble.subscribe([this](const std::string& name) { OnStumble(name); });
    hitHandle_ = character_->OnCriticalHit.subscribe([this](int kind) { OnCriticalHit(kind); });
    landingHandle_ = character_->OnLanding.subscribe([this] { OnCharacterLanding.raise(); });
}

void GameNew::SetWorld(std::unique_ptr<RunWorldSeam> world) {
    world_ = world ? std::move(world) : std::make_unique<RunWorldSeam>();
}

void GameNew::start() {
    startRoutine(GameIntro());
}

void GameNew::onDisable() {
    RunProfileSeam::Instance().SaveIfDirty();
}

void GameNew::onDestroy() {
    Remote::RemoteManager::Instance().OnRemoteDataRefresh.unsubscribe(remoteHandle_);
    if (instanceSlot().get() == this) {
        instanceSlot().reset();
    }
}

void GameNew::ApplyRemoteConfig() {
    const Remote::RemoteData& data = Remote::RemoteManager::Instance().GetRemoteData();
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
    if (std::isfinite(data.TouchSensitivity) && data.TouchSensitivity >= 0) {
        swipe.distanceMin = data.TouchSensitivity;
    }
}

float GameNew::Speed(float time, const SpeedInfo& info) {
    // A ramp-up of zero or less starts at the top speed instead of dividing by it.
    if (info.rampUpDuration > 0 && time < info.rampUpDuration) {
        return info.min + time / info.rampUpDuration * (info.max - info.min);
    }
    return info.max;
}

bool GameNew::isCurrent(const engine::Ref<CharacterStateNew>& state) const {
    return state && characterState.get() == state.get();
}

bool GameNew::IsInRunningMode() const {
    return running && characterState.get() == static_cast<CharacterStateNew*>(running.get());
}

float GameNew::NormalizedGameSpeed() const {
    return speed.min > 0 ? currentSpeed / speed.min : 1.0f;
}

float GameNew::GetDuration() const {
    return now() - startTime;
}

void GameNew::update() {
    const float dt = engine::Time::deltaTime();
    updateClocks(now(), dt);
    if (IsInRunningMode()) {
        world_->StepMenuStage();
    }
    stepCurrentState();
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
    ProfileLinks::scoreBooster5Activated = [] { return GameStatsNew::Instance().scoreBooster5Activated(); };
    ProfileLinks::scoreBooster10Activated = [] { return GameStatsNew::Instance().scoreBooster10Activated(); };
    ProfileLinks::currentTaskSetChange = [](int taskSet) {
        TrackControllerNew* track = TrackControllerNew::Existing();
        return track ? track->CurrentTaskSetChange(taskSet) : -1;
    };
}

void GameNew::updateClocks(float time, float dt) {
    if (SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME || world_->IsRunningOnTutorialTrack()) {
        startTime += dt;
        internalStartTime += dt;
        return;
    }
    t = time - internalStartTime;
    currentLevelSpeed = Speed(t, speed);
    const float seconds = time - startTime;
    mRunSecond = seconds > 0 ? static_cast<int>(std::min(seconds, 2.0e9f)) : 0;
    if (mLastRunSecond < mRunSecond) {
        TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::TimeDeath, mRunSecond - mLastRunSecond, -1);
        mLastRunSecond = mRunSecond;
    }
}

void GameNew::stepCurrentState() {
    if (!characterState || !currentThread.valid()) {
        return;
    }
    // The step may change the state; the routine being run must outlive its own step.
    engine::Routine stepping = std::move(currentThread);
    stepping.step();
    if (!currentThread.valid()) {
        currentThread = std::move(stepping);
    }
}

void GameNew::ChangeState(CharacterStateNew* state) {
    characterState = state;
    if (state) {
        currentThread = state->Begin();
    }
}

void GameNew::changeStateTo(CharacterStateNew* state, const char* what) {
    if (!state) {
        engine::Log::warning(
            engine::Log::format("No ", what, " state in the scene; the runner stays as it is."));
        return;
    }
    ChangeState(state);
}

void GameNew::TriggerPause(bool pauseGame) {
    _game_paused = pauseGame;
    engine::Time::setTimeScale(pauseGame ? 0.0f : 1.0f);
    OnPauseChange.raise(_game_paused);
}

void GameNew::Pause(bool active) {
    engine::Log::debug(engine::Log::format("GameNew.Pause ", active));
    Paused = active;
    if (active) {
        engine::AudioListener::setVolume(0);
        return;
    }
    engine::Time::setTimeScale(1);
    engine::AudioListener::setVolume(SettingsNew::Instance().OptionSound() ? 1.0f : 0.0f);
}

void GameNew::UpdateMeters() {
    const float perMeter = distancePerMeter > 0 ? distancePerMeter : 8.0f;
    // Halves go to the even meter, as the displayed distance always has.
    stats->meters = static_cast<float>(std::nearbyint(character_->Position().z / perMeter));
}

void GameNew::LayTrackChunks() {
    const float z = character_->Position().z;
    world_->ChangeBackgroundMusic(z);
    world_->LayTrackPieces(z);
}

void GameNew::ResetEnemy() {
    world_->GuardSetEnabled(true);
    world_->GuardMuteProximityLoop();
    world_->GuardResetCatchUp();
    world_->GuardResetModelRoot();
    world_->GuardHide();
}

float GameNew::GetExpCoefficient() const {
    const PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance();
    return profile ? static_cast<float>(
                         LevelExpManagerNew::Instance().GetExpCoefficient(profile->AmountOfLevel()))
                   : 1.0f;
}

// Input.

void GameNew::HandleControls() {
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
        if (glm::dot(delta, delta) > 0.1f) {
            touchCount = 0;
        }
    }
    const bool tracked = touch.phase == engine::TouchPhase::Moved ||
                         touch.phase == engine::TouchPhase::Ended ||
                         touch.phase == engine::TouchPhase::Canceled;
    if (tracked && currentSwipe) {
        touchTracked(touch.position, touch.phase == engine::TouchPhase::Ended, time);
    }
}

void GameNew::HandleMouseInput() {
    const glm::vec2 mouse = engine::Input::mousePosition();
    if (engine::Input::getMouseButtonDown(engine::kMouseLeft)) {
        touchBegan(mouse, now());
    } else if (engine::Input::getMouseButtonUp(engine::kMouseLeft) && currentSwipe) {
        touchTracked(mouse, true, now());
    }
}

void GameNew::touchBegan(const glm::vec2& position, float time) {
    currentSwipe = SwipeNew{{position, 0}, {position, 0}, time, time};
    if (touchCount == 0) {
        doubleTapDelay = 0.25f;
        touchCount = 1;
        return;
    }
    if (++touchCount == 2) {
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
    currentSwipe->endTime = time;
    currentSwipe->end = {position, 0};
    const SwipeDirNew dir = AnalyzeSwipe(*currentSwipe);
    if (dir == SwipeDirNew::None) {
        return;
    }
    currentSwipe.reset();
    if (characterState) {
        characterState->HandleSwipe(dir);
    }
}

SwipeDirNew GameNew::AnalyzeSwipe(const SwipeNew& s) const {
    const glm::vec3 a = world_->ScreenToWorldPoint({s.start.x, s.start.y, 2});
    const glm::vec3 b = world_->ScreenToWorldPoint({s.end.x, s.end.y, 2});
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
    world_->PushScreen("IngameUI");
    SaveMeManagerNew::ResetSaveMeForNewRun();
}

void GameNew::StartNewRun() {
    // Asked once a run: without a controller the look-up would search the scene each frame.
    runHasDisplay_ = UIScreenControllerNew::isInstanced();
    SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME = false;
    IsInTopMenu = false;
    IsInGame = true;
    AudioPlayerNew::instance().PlaySound("ChristmasGameStart", 0.5f, 1.0f, 1.0f);
    ChangeState(nullptr);
    startRoutine(Intro());
}

void GameNew::StartTopMenu() {
    ChangeState(nullptr);
    startRoutine(TopMenu());
}

engine::Routine GameNew::GameIntro() {
    firstStart = true;
    ChangeState(nullptr);
    startRoutine(TopMenu());
    co_await engine::nextFrame();
}

void GameNew::StageMenuSequenceNew() {
    world_->GuardStageReset();
    character_->StopRoutines();
    if (CharacterModelNew* model = RunnerModel(); model && model->meshBlobShadow) {
        model->meshBlobShadow->setEnabled(true);
    }
    world_->StartPlayIdleRummagesAnimation();
    world_->SetFollowCameraEnabled(false);
    world_->CameraFieldOfView(43.0f / std::max(world_->CameraAspect(), 0.01f));
    OnStageMenuSequence.raise();
    if (attachment->IsActive(attachment->superShoesAttachment)) {
        world_->StopSuperShoes();
        if (CharacterNew* runner = CharacterNew::Instance()) {
            runner->SetIsJumpingHigher(false);
        }
    }
    world_->HardResetHelmet();
    flypackHeadstartActive = false;
    stats->ClearPowerups();
    stats->pausePowerups = false;
}

engine::Routine GameNew::TopMenu() {
    IsInGame = false;
    IsInTopMenu = true;
    AudioPlayerNew::instance().PlayMusic("Start_station_bg", 1.0f);
    if (followZ) {
        followZ->setEnabled(false);
    }
    world_->GuardMuteProximityLoop();
    world_->DeactivateTrackPieces();
    attachment->Resume();
    attachment->StopWithNoEnding();
    attachment->Update();
    stats->ClearPowerups();
    world_->ReleaseInAirCoins();
    StageMenuSequenceNew();
    world_->SetCameraToTopMenu();
    if (!firstStart) {
        OnMenuScreenShown.raise();
        co_await engine::nextFrame();
        co_return;
    }
    co_await engine::until([this] { return world_->IsLoadingFinished(); });
    SDKManager::Instance().TrackEvent("UE", "view_show", "开场动画开始");
    float clipSpeed = 1;
    float remaining = world_->PlayCameraClip("introPan", clipSpeed);
    while (remaining > 0) {
        remaining -= engine::Time::deltaTime();
        if (world_->PrimaryPressedThisFrame()) {
            clipSpeed *= 2;
            world_->SetCameraClipSpeed(clipSpeed);
            remaining /= 2;
        }
        co_await engine::nextFrame();
    }
    firstStart = false;
    SDKManager::Instance().TrackEvent("UE", "view_show", "开场动画结束");
    while (!world_->ScreenControllerExists()) {
        engine::Log::error("UIScreenControllerNew.Instance == null");
        co_await engine::nextFrame();
    }
    SDKManager::Instance().TrackEvent("UE", "view_show", "准备主页");
    world_->ShowMainMenu();
    OnMenuScreenShown.raise();
    co_await engine::nextFrame();
}

engine::Routine GameNew::Intro() {
    stats->Reset();
    attachment->Stop();
    attachment->Update();
    IsIntroEnd = false;
    world_->GuardMuteProximityLoop();
    isDead = false;
    world_->GuardShowIntro();
    world_->Restart();
    world_->LayTrackPieces(0);
    currentLevelSpeed = Speed(0, speed);
    startTime = internalStartTime = now();
    mRunSecond = mLastRunSecond = 0;
    character_->Restart();
    SpawnUpgradeManagerNew::Instance().Restart();
    const float clipLength = world_->PlayCameraClip("startPan", 0.6f);
    world_->OnNewGameStart();
    world_->SetGetBtnPressed(true);
    OnIntroRun.raise();
    const float endTime = now() + clipLength / 0.6f;
    const float startFov = world_->CameraFieldOfView();
    const float endFov = world_->NormalFollowFieldOfView() / std::max(world_->CameraAspect(), 0.01f);
    while (endTime > now()) {
        world_->CameraFieldOfView(endFov +
                                  (startFov - endFov) * std::clamp((endTime - now()) / 0.6f, 0.0f, 1.0f));
        co_await engine::nextFrame();
    }
    world_->CameraFieldOfView(endFov);
    world_->StartRun(character_->Position());
    world_->GuardSetEnabled(true);
    if (followZ) {
        followZ->setEnabled(true);
    }
    if (world_->IsRunningOnTutorialTrack()) {
        world_->GuardResetCatchUp();
    }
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
    world_->SetGetBtnPressed(false);
    OnGameStarted.raise();
}

// The death decision.

void GameNew::OnStumble(const std::string& colliderName) {
    OnCharacterStumble.raise(colliderName);
    if (character_->IsStumbling() && characterState) {
        startRoutine(StumbleDeathSequence());
    }
}

void GameNew::OnCriticalHit(int hitType) {
    if (!characterState) {
        return;
    }
    type = hitType;
    AudioPlayerNew::instance().PlaySound("mirva_Qx_death", true);
    characterState->HandleCriticalHit(hitType != RunCharacterSeam::kFallIntoWater);
}

engine::Routine GameNew::StumbleDeathSequence() {
    currentSpeed = speed.min;
    co_await engine::seconds(0.2);
    if (!IsInGame.Value() || IsInFlypackMode() || IsInSpringJumpMode() || IsInBoundJumpMode()) {
        co_return;
    }
    character_->CrossFade("death_bounce", 0.2f);
    if (characterState) {
        characterState->HandleCriticalHit(true);
    }
}

void GameNew::WillDie() {
    if (attachment->IsActive(attachment->helmetAttachment)) {
        world_->GuardRestart(true);
        attachment->helmetAttachment->Stop(StopFlagNew::STOP);
        world_->GuardMuteProximityLoop();
        world_->GuardResetCatchUp();
        if (character_->IsStumbling()) {
            character_->StopStumble();
        }
        stats->RemoveHoverHelmPowerup();
        if (type == RunCharacterSeam::kFallIntoWater) {
            character_->SetFrontToCheckPoint();
        }
        return;
    }
    if (world_->IsRunningOnTutorialTrack()) {
        if (!goingBackToCheckpoint) {
            startRoutine(BackToCheckPointSequence());
        }
        return;
    }
    stats->pausePowerups = true;
    MovingONew::ActivateAutoPilot();
    world_->GuardSetEnabled(false);
    DieNew::IsCatchByBoss = false;
    if (world_->GuardIsShowing()) {
        if (character_->IsClipPlaying("death_moving")) {
            world_->GuardHide();
        } else if (character_->IsClipPlaying("intoWater")) {
            world_->GuardFallIntoWater();
        } else {
            world_->GuardCatchPlayer();
        }
    }
    isDead = true;
    stats->duration = now() - startTime;
    OnGameEnded.raise();
    stopAllRoutines();
    ChangeState(die.get());
}

engine::Routine GameNew::BackToCheckPointSequence() {
    goingBackToCheckpoint = true;
    ++checkpointReturns;
    if (running) {
        running->Pause(true);
    }
    co_await engine::seconds(backToCheckpointDelayTime);
    if (running) {
        running->Pause(false);
    }
    if (IsInGame.Value()) {
        character_->SetBackToCheckPoint(backToCheckpointZoomTime);
        co_await engine::seconds(backToCheckpointZoomTime);
    }
    goingBackToCheckpoint = false;
}

void GameNew::ReviveNew() {
    ResetEnemy();
    if (character_->IsStumbling()) {
        character_->StopStumble();
    }
    character_->ResetWalls();
    stats->pausePowerups = false;
    IsInGame = true;
    stopAllRoutines();
    world_->ReviveReset();
    if (type == RunCharacterSeam::kFallIntoWater) {
        character_->SetFrontToCheckPoint();
    }
    changeStateTo(running.get(), "running");
    isDead = false;
}

engine::Routine GameNew::SkipRevive() {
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
    if (!flypackHeadstartActive) {
        if (isDead) {
            return;
        }
        if (auto* flight = dynamic_cast<FlypackNew*>(flypack.get())) {
            flight->headStart = true;
            flight->powerType = PropTypeNew::headstart;
        }
        changeStateTo(flypack.get(), "flypack");
    }
    OnTurboHeadstartInput.raise();
}

void GameNew::PickupBound(float jumpHeight, float jumpDistance, float totalDistance, float startY) {
    const glm::vec3 p = character_->Position();
    StartBoundJump(jumpHeight, jumpDistance, totalDistance, p.x, startY, p.z);
    stats->powerJumperPickups(stats->powerJumperPickups() + 1);
}

void GameNew::StartBoundJump(float jumpHeight, float jumpDistance, float totalDistance, float x, float y,
                             float z) {
    boundJumpRequest = {jumpHeight, jumpDistance, totalDistance, {x, y, z}};
    changeStateTo(boundJump.get(), "bound-jump");
}

void GameNew::StartSpeedUp() {
    changeStateTo(speedup.get(), "speed-up");
}

bool GameNew::OnStartWall(SwipeDirNew dir) {
    if (!wallWalking) {
        return false;
    }
    wallDirection = dir;
    auto* wallRun = dynamic_cast<WallWalkingNew*>(wallWalking.get());
    CharacterNew* runner = CharacterNew::Instance();
    if (wallRun && runner) {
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
