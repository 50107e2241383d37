/*
 * Flies the runner above the track for the flypack and the headstart. Begin runs the flight as one
 * routine: StartFlight works out speed and length and clears the way, TakeOffStep climbs,
 * CruiseStep holds the height, and Land gives control back to running. Speed, durations and the
 * registered power-up are fields set by StartFlight, so the steps can't be called without it. The
 * headstart also has three groups of pickups, made once on awake and shown or hidden as needed.
 */
#include "game/track/FlypackNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/CharactersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/RemoteManager.h"
#include "game/run/CameraFollowModeNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterCustomizationNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/CustomizeControlNew.h"
#include "game/track/BoundJumpCoinManagerNew.h"
#include "game/track/BoundJumpCoinsNew.h"
#include "game/track/CoinLineManagerNew.h"
#include "game/track/IPickupNew.h"
#include "game/track/InAirCoinsManagerNew.h"
#include "game/track/PowerupTallyNew.h"
#include "game/track/SpringJumpNew.h"
#include "game/track/TrackControllerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(FlypackNew);

void FlypackNew::fields(engine::FieldVisitor& v) {
    v("speedup", speedup);
    v("flyHeight", flyHeight);
    v("hitCeilingZPosition", hitCeilingZPosition);
    v("coinOffset", coinOffset);
    v("flyAheadDuration", flyAheadDuration);
    v("flyAfterDuration", flyAfterDuration);
    v("stopBeforeLandingChunkDistance", stopBeforeLandingChunkDistance);
    v("HeadstartPickupPrefab", HeadstartPickupPrefab);
}

FlypackNew* FlypackNew::Instance() {
    return CharacterNeighboursNew::FindInScene<FlypackNew>();
}

float FlypackNew::Now() const {
    return static_cast<float>(engine::Time::time());
}

void FlypackNew::awake() {
    MakeHeadstartPickups();
    characterChangeTrackLength = 26;
    remoteHandle_ =
        Remote::RemoteManager::Instance().OnRemoteDataRefresh.subscribe([this] { ApplyRemoteConfig(); });
    // Applied once directly as well, so the value doesn't depend on a refresh still to come.
    ApplyRemoteConfig();
}

// Both handlers capture this object, so they must be off their events before it goes. The game may
// already be gone by then.
void FlypackNew::onDestroy() {
    Remote::RemoteManager::Instance().OnRemoteDataRefresh.unsubscribe(remoteHandle_);
    if (GameNew* g = GameNew::Instance()) {
        g->OnStageMenuSequence.unsubscribe(menuHandle_);
    }
}

void FlypackNew::Register(GameNew& game) {
    game.flypack = this;
    menuHandle_ = game.OnStageMenuSequence.subscribe([this] {
        ResetPickups();
        ResetTurboHeadstart();
    });
}

// A remote factor of 18 gives a length of 26.
void FlypackNew::ApplyRemoteConfig() {
    characterChangeTrackLength =
        static_cast<float>(Remote::RemoteManager::Instance().GetRemoteData().TrackChangeFactor) + 8;
}

void FlypackNew::MakeHeadstartPickups() {
    pickupLists.clear();
    for (auto& group : HeadstartPickups) {
        engine::GameObject* copy = engine::Engine::hasCurrent()
                                       ? engine::Engine::current().instantiate(HeadstartPickupPrefab)
                                       : nullptr;
        group = copy;
        std::vector<engine::Ref<IPickupNew>> list;
        if (copy) {
            for (auto* p : copy->getComponentsInChildren<IPickupNew>(true)) {
                list.emplace_back(p);
            }
            copy->setActive(false);
        }
        // A list is added even when the copy failed, so that index g means the same group in
        // HeadstartPickups and in pickupLists.
        pickupLists.push_back(std::move(list));
    }
}

void FlypackNew::ShrinkTreeMan(bool on) {
    // The tree's crown would fill the low flight camera's view; its shader folds it in.
    const PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance();
    if (!profile || profile->currentCharacter() != static_cast<int>(CharactersNew::CharacterType::TreeMan)) {
        return;
    }
    CharacterRenderingNew* rendering = CharacterRenderingNew::Instance();
    CharacterModelNew* model = rendering ? rendering->characterModel.get() : nullptr;
    engine::Renderer* body = model ? model->currentRender.get() : nullptr;
    if (!body || !model->characterCustomization) {
        return;
    }
    // The figure is drawn in parts hung on the model's bones: its crown and head too.
    for (const auto& record : model->characterCustomization->Controls()) {
        const CustomizeControlNew* control = record.customSets.get();
        // Only the control whose body is the one now drawn matters; those of other outfits are
        // passed over.
        if (!control || control->body.get() != body) {
            continue;
        }
        for (const auto& part : control->parts) {
            if (auto* r = part ? part->getComponent<engine::Renderer>() : nullptr) {
                r->material()->setFloat("_ShrinkEnabled", on ? 1.0f : 0.0f);
            }
        }
    }
}

void FlypackNew::HandleSwipe(SwipeDirNew swipeDir) {
    SteerSideways(swipeDir);
}

// Game and character are used unchecked, so Begin tests them first. The order counts: running is
// wound down, then the length is worked out from the running speed, and only then is that speed
// replaced.
void FlypackNew::StartFlight() {
    GameNew& g = *game();
    CharacterNew& c = *character();
    ShrinkTreeMan(true);
    if (CharacterCameraNew* cam = camera()) {
        cam->SetConcavePostTreatmentEnable(true);
        cam->SetConcavePostTreatmentPercent(0);
    }
    isActive = true;
    c.IsGrounded = false;
    c.ResetOneway();
    GameStatsNew& stats = GameStatsNew::Instance();
    // A headstart isn't counted among the power-ups picked up in the run.
    if (powerType != PropTypeNew::headstart) {
        stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
    }
    Powerup = stats.RegisterPowerup(powerType);
    PowerupTallyNew::Count(headStart ? "headstart" : "flypack");
    // Land is the counterpart that resumes them.
    PauseAttachmentsInFlight();
    if (c.IsStumbling()) {
        c.StopStumble();
    }
    if (SpringJumpNew* spring = SpringJumpNew::Instance(); spring && spring->isActive) {
        spring->Stop();
    }
    OnStart.raise(headStart);
    // The roof coins go back to the pool here, ahead of the air coins laid further down.
    CoinLineManagerNew::Instance().ClearTopLevelLines();
    BoundJumpCoinManagerNew::Instance().ClearTopLevelLines();
    SetCollisions(false);
    if (c.characterCollider) {
        // Stays off for the climb; Begin switches it on again when the cruise starts.
        c.characterCollider->setEnabled(false);
    }
    const PlayerInfoNew& profile = PlayerInfoNew::Instance();
    // The time at full height. A headstart's duration includes the climb, a flypack's doesn't:
    // with a duration of 10 and a climb of 1, the headstart cruises for 9 and the flypack for 10.
    float fly = 0;
    if (powerType == PropTypeNew::headstart) {
        fly = profile.GetPowerupDuration(PropTypeNew::headstart) - flyAheadDuration;
        flypackSpeed = profile.GetPowerupSpeed(PropTypeNew::headstart);
    } else {
        fly = Powerup->LeftTime();
        flypackSpeed = g.currentLevelSpeed * speedup;
    }
    // A kind without a speed in the table still has to move on, or the flight never ends.
    if (!(flypackSpeed > 0)) {
        flypackSpeed = std::max(g.currentLevelSpeed * speedup, 1.0f);
    }
    // A headstart shorter than its climb would come out negative here.
    fly = std::max(fly, 0.0f);
    flyAheadDistance = flypackSpeed * flyAheadDuration;
    TrackControllerNew* t = track();
    const float corridor = t ? t->LayJetpackPieces(c.z, fly * flypackSpeed + flyAheadDistance)
                             : fly * flypackSpeed + flyAheadDistance;
    const float minimum = g.speed.min > 0 ? g.speed.min : 1.0f;
    // Landing comes before the corridor's end, earlier the faster the run, but never before the
    // climb is done. A corridor of 2000 with a stop distance of 100 at twice the minimum speed
    // leaves 1800. This needs the running speed, so currentSpeed may only be overwritten
    // afterwards.
    const float flight =
        std::max(corridor - stopBeforeLandingChunkDistance * (g.currentSpeed / minimum), flyAheadDistance);
    // The power-up's time is made to fit the distance: 1800 at speed 200 is 9 seconds, of which a
    // climb of 1 leaves 8 to cruise.
    Powerup->Duration = flight / flypackSpeed;
    Powerup->LeftTime(Powerup->Duration);
    extendedFlyDuration = Powerup->Duration - flyAheadDuration;
    // The coins start coinOffset after the climb ends, and their length is cut by the same amount
    // so that they end with the cruise.
    InAirCoinsManagerNew::Instance().Spawn(c.z + flyAheadDistance + coinOffset,
                                           extendedFlyDuration * flypackSpeed - coinOffset, flyHeight);
    g.currentSpeed = flypackSpeed;
    OnFlyAheadStart.raise();
    startTime = Now();
    CameraTransition(CameraFollowModeNew::FlyUp, flyAheadDuration);
}

void FlypackNew::TakeOffStep(float ratio, float startY, bool& burst) {
    CharacterNew& c = *character();
    if (CharacterCameraNew* cam = camera()) {
        cam->SetConcavePostTreatmentPercent(ratio);
    }
    Powerup->LeftTime(Powerup->Duration - flyAheadDuration * ratio);
    game()->HandleControls();
    const float z = c.z + flypackSpeed * engine::Time::deltaTime();
    const float s = std::clamp(ratio, 0.0f, 1.0f);
    // An ease that is flat at both ends, so the climb starts and meets the cruise without a jerk.
    // At a quarter of the time it is 0.156, which from height 0 to 100 gives 15.6.
    const float e = 3 * s * s - 2 * s * s * s;
    const float h = startY + (flyHeight - startY) * e;
    PlaceCharacter(z, h);
    OnFlyAheadUpdate.raise(ratio);
    // The caller keeps burst across frames, so the runner breaks out of the undertrack once per
    // flight.
    if (!burst && h > hitCeilingZPosition && c.IsInsideUndertrack()) {
        burst = true;
        c.ForceLeaveUndertrack();
    }
    if (CharacterCameraNew* cam = camera()) {
        cam->SetUndertrackExitCameraProgress(ratio);
    }
    FollowAndLay();
}

void FlypackNew::CruiseStep(float ratio) {
    CharacterNew& c = *character();
    // Carries on where the climb left off: with a duration of 9, a climb of 1 and a cruise of 8,
    // it reads 8 at the start, 4 halfway and 0 at the end.
    Powerup->LeftTime(Powerup->Duration - extendedFlyDuration * ratio - flyAheadDuration);
    // Raised on every such frame past 80 percent, so listeners have to bear repeats. The event
    // below comes once, because it clears its own flag.
    if (ratio > 0.8f && !activateHeadstart) {
        OnHidTurboHeadstartButtons.raise();
    }
    if (ratio > 0.95f && activateHeadstart) {
        activateHeadstart = false;
        OnDeactivateTurboHeadstart.raise();
    }
    game()->HandleControls();
    PlaceCharacter(c.z + flypackSpeed * engine::Time::deltaTime(), flyHeight);
    FollowAndLay();
}

void FlypackNew::Land() {
    GameNew& g = *game();
    if (CharacterCameraNew* cam = camera()) {
        cam->SetConcavePostTreatmentEnable(false);
    }
    Powerup->LeftTime(0);
    CameraTransition(CameraFollowModeNew::FlyDown, flyAfterDuration);
    // Cleared before OnStop, so that listeners already find the flight over.
    isActive = false;
    OnStop.raise();
    SetCollisions(true);
    InAirCoinsManagerNew::Instance().ReleaseCoins();
    // Only a headstart sets its own speed for the landing.
    if (headStart) {
        g.ChangeCurrentSpeed(g.speed.rampUpDuration *
                             PlayerInfoNew::Instance().GetPowerupLandSpeed(PropTypeNew::headstart));
    }
    ReturnToRunning();
    // Comes after ReturnToRunning, so the paused attachments go on with a runner who is running
    // again.
    ResumeAttachments();
    ShrinkTreeMan(false);
}

engine::Routine FlypackNew::Begin() {
    if (!game() || !character()) {
        co_return;
    }
    StartFlight();
    const float startY = character()->transform().position().y;
    bool burst = false;
    for (float ratio = 0; (ratio = (Now() - startTime) / flyAheadDuration) < 1;) {
        TakeOffStep(ratio, startY, burst);
        co_await engine::nextFrame();
    }
    OnFlyAheadEnd.raise();
    if (CharacterNew* c = character(); c && c->characterCollider) {
        c->characterCollider->setEnabled(true);
    }
    // The clock starts anew, so the cruise ratio runs from 0 over its own length and not the whole
    // flight's.
    startTime = Now();
    // A cruise of no length (a flight no longer than its take-off) lands at once.
    for (float ratio = 0;
         extendedFlyDuration > 0 && (ratio = (Now() - startTime) / extendedFlyDuration) < 1;) {
        CruiseStep(ratio);
        co_await engine::nextFrame();
    }
    Land();
}

// Does nothing for a plain flypack. Each headstart group shows one pickup and switches its others
// off.
void FlypackNew::PlacePickups(float z) {
    if (!headStart) {
        return;
    }
    std::vector<int> chosen;
    for (std::size_t g = 0; g < HeadstartPickups.size() && g < pickupLists.size(); ++g) {
        engine::GameObject* group = HeadstartPickups[g].get();
        auto& list = pickupLists[g];
        if (!group || list.empty()) {
            continue;
        }
        group->setActive(true);
        // Groups 0, 1 and 2 stand at x -20, 0 and 20, a little below the flight height and 30
        // short of z.
        group->transform().setPosition({20.0f * static_cast<float>(g) - 20.0f, flyHeight - 5, z - 30});
        const int kinds = static_cast<int>(std::min<std::size_t>(list.size(), 3));
        int b = engine::Random::range(0, kinds);
        // Three groups show three different pickups while there are three to show.
        for (int tries = 0; tries < 64 && std::find(chosen.begin(), chosen.end(), b) != chosen.end() &&
                            static_cast<int>(chosen.size()) < kinds;
             ++tries) {
            b = engine::Random::range(0, kinds);
        }
        chosen.push_back(b);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (auto* p = list[i].get(); p && static_cast<int>(i) != b) {
                p->Deactivate();
            }
        }
        if (auto* p = list[static_cast<std::size_t>(b)].get()) {
            p->Activate();
        }
    }
}

// The groups are hidden and not destroyed, so the next headstart can place the same copies.
void FlypackNew::ResetPickups() {
    for (auto& group : HeadstartPickups) {
        if (auto* g = group.get()) {
            g->setActive(false);
        }
    }
}
