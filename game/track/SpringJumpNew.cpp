/*
 * Runs a spring jump as a coroutine that carries the character along a height curve over a set
 * distance. StartJump lays coins on the arc, fixes the landing z, puts out a box with a drawn
 * pickup and starts a cleanup routine. Begin then moves the character each frame until the landing
 * z or a down swipe, and either way EndSpring restores the running state. RemovePickups lives on
 * past the landing to clear the coins and the box. The pickup lists it all draws on are filled at
 * awake.
 */
#include "game/track/SpringJumpNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/run/CameraFollowModeNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunningNew.h"
#include "game/track/CoinLineManagerNew.h"
#include "game/track/IPickupNew.h"
#include "game/track/JumpCoinsManagerNew.h"
#include "game/track/PowerupTallyNew.h"
#include "game/track/SpawnUpgradeManagerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(SpringJumpNew);

void SpringJumpNew::fields(engine::FieldVisitor& v) {
    v("jumpHeight", jumpHeight);
    v("jumpDistance", jumpDistance);
    v("characterChangeTrackLength", characterChangeTrackLength);
    v("fadeInPosition", fadeInPosition);
    v("hangtimePosition", hangtimePosition);
    v("rows", rows);
    v("endRowPosition", endRowPosition);
    v("startRowPosition", startRowPosition);
    v("curve", curve);
    v("mysteryBoxPrefab", mysteryBoxPrefab);
    v("weightList", weightList);
}

SpringJumpNew* SpringJumpNew::Instance() {
    return CharacterNeighboursNew::FindInScene<SpringJumpNew>();
}

void SpringJumpNew::awake() {
    if (curve.empty()) {
        // The arc of a jump: up to the full height half-way, down again at the end.
        curve = engine::AnimationCurve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
    }
    MakeMysteryBox();
}

void SpringJumpNew::MakeMysteryBox() {
    // Without a prefab name or a running engine there is no box, and later uses of mysteryBox have
    // to cope with an empty reference.
    if (mysteryBoxPrefab.empty() || !engine::Engine::hasCurrent()) {
        return;
    }
    mysteryBox = engine::Engine::current().instantiate(mysteryBoxPrefab);
    engine::GameObject* box = mysteryBox.get();
    if (!box) {
        return;
    }
    box->transform().setPosition({0, -200, 0});
    for (auto* p : box->getComponentsInChildren<IPickupNew>(true)) {
        list.emplace_back(p);
    }
    for (const auto& entry : weightList) {
        // The weight becomes a number of copies in weightedList: weights 30 and 10 give 40
        // entries, so an even draw takes the first pickup three times in four. The clamp bounds
        // the list's growth and turns a negative weight into 0, which leaves the pickup out.
        const int weight = std::clamp(
            SpawnUpgradeManagerNew::UpgradeRowOf(static_cast<int>(entry.type)).spawnProbability, 0, 1000);
        for (auto& p : list) {
            if (p && p->gameObject().name() == entry.pickupName) {
                weightedList.insert(weightedList.end(), static_cast<std::size_t>(weight), p);
            }
        }
    }
    box->setActive(false);
}

void SpringJumpNew::Register(GameNew& game) {
    game.springJump = this;
    menuHandle_ = game.OnStageMenuSequence.subscribe([this] {
        if (auto* box = mysteryBox.get()) {
            box->setActive(false);
        }
    });
}

void SpringJumpNew::onDestroy() {
    if (GameNew* g = GameNew::Instance()) {
        g->OnStageMenuSequence.unsubscribe(menuHandle_);
    }
}

void SpringJumpNew::HandleSwipe(SwipeDirNew swipeDir) {
    switch (swipeDir) {
    case SwipeDirNew::Down:
        // Comes before Roll because it zeroes the vertical speed and would wipe out any that Roll
        // had set.
        EndSpring();
        if (CharacterNew* c = character()) {
            c->Roll();
        }
        break;
    case SwipeDirNew::Left:
        ChangeLane(-1);
        break;
    case SwipeDirNew::Right:
        ChangeLane(1);
        break;
    default:
        break;
    }
}

// Just clears the flag and raises the event; turning collisions back on and resuming attachments
// is the work of EndSpring.
void SpringJumpNew::Stop() {
    isActive = false;
    OnStop.raise();
}

// Dereferences game and character unchecked, so the caller must have tested both, as Begin does.
void SpringJumpNew::StartJump() {
    CharacterNew& c = *character();
    GameNew& g = *game();
    isActive = true;
    PowerupTallyNew::Count("springJump");
    CoinLineManagerNew::Instance().ToggleLines(true);
    g.ResetEnemy();
    LeaveGround();
    GameStatsNew& stats = GameStatsNew::Instance();
    stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
    PauseAttachmentsInFlight();
    SetCollisions(false);
    OnStart.raise();
    const float slot = rows > 0 ? jumpDistance / static_cast<float>(rows) : 0.0f;
    for (int i = 0; i < endRowPosition && rows > 0; ++i) {
        // The start row itself is left out, and so is the end row: start 2 and end 6 place rows 3,
        // 4 and 5. With 10 rows over 1000 units a slot is 100, so row 5 lies 500 ahead, at the top
        // of the default curve.
        if (i > startRowPosition) {
            const float p = static_cast<float>(i) / static_cast<float>(rows);
            JumpCoinsManagerNew::Instance().placeRow(c.z + slot * static_cast<float>(i),
                                                     curve.evaluate(p) * jumpHeight);
        }
    }
    const int column = engine::Random::range(0, 3);
    start_ = c.transform().position();
    // Taken from c.z because Begin compares that same value with endZ_ to detect the landing.
    start_.z = c.z;
    endZ_ = start_.z + jumpDistance;
    // Needs endZ_, so it must follow the line that sets it.
    startRoutine(RemovePickups(endZ_));
    ShowMysteryBox(column, endZ_);
    // Sampled once, so the forward speed stays the same for the whole jump.
    speed_ = g.currentSpeed;
    CameraTransition(CameraFollowModeNew::SpringUp, 1);
    if (CharacterCameraNew* cam = camera()) {
        cam->SetStartPositionY(cam->transform().position().y);
    }
}

void SpringJumpNew::ShowMysteryBox(int column, float endZ) {
    engine::GameObject* box = mysteryBox.get();
    if (!box || !willShowPickup || weightedList.empty()) {
        return;
    }
    // Columns 0, 1 and 2 give x of -20, 0 and 20. The box stands 20 units past the landing z, at
    // the height where the curve ends.
    box->transform().setPosition(
        {20.0f * static_cast<float>(column) - 20.0f, curve.evaluate(1) * jumpHeight, endZ + 20});
    box->setActive(true);
    auto& chosen = weightedList[static_cast<std::size_t>(
        engine::Random::range(0, static_cast<int>(weightedList.size())))];
    // Clears the pickup left from an earlier jump before the new one is activated.
    for (auto& p : list) {
        if (p) {
            p->Deactivate();
        }
    }
    if (chosen) {
        chosen->Activate();
    }
}

engine::Routine SpringJumpNew::Begin() {
    if (!game() || !character()) {
        co_return;
    }
    StartJump();
    while (true) {
        CharacterNew& c = *character();
        // Tested before the step, so the last move can overshoot and p can end slightly above 1.
        if (c.z >= endZ_) {
            EndSpring();
            co_return;
        }
        game()->HandleControls();
        if (!isActive) {
            // A swipe down ended the jump inside the input step.
            co_return;
        }
        const float z = c.z + speed_ * engine::Time::deltaTime();
        // Progress is measured at the new position: from 100 with a distance of 500, z = 350 gives
        // 0.5. A zero distance counts as finished instead of dividing by it.
        const float p = jumpDistance > 0 ? (z - start_.z) / jumpDistance : 1.0f;
        float y = curve.evaluate(p) * jumpHeight;
        // Blends from the take-off height into the curve, so a start above or below the curve
        // causes no jolt. With fadeInPosition 0.1, p = 0.05 gives k = 0.5, and a start at 10 with
        // a curve height of 30 gives y = 20.
        if (p <= fadeInPosition) {
            const float k = fadeInPosition > 0 ? std::clamp(p / fadeInPosition, 0.0f, 1.0f) : 1.0f;
            y = start_.y + k * (y - start_.y);
        }
        // The flag limits the event to once per jump; EndSpring clears it for the next one.
        if (p > hangtimePosition && !reachedHangtime) {
            OnHangtime.raise();
            reachedHangtime = true;
        }
        PlaceCharacter(z, y);
        if (CharacterCameraNew* cam = camera()) {
            cam->SetCurrentSpringProgress(p);
        }
        FollowAndLay();
        co_await engine::nextFrame();
    }
}

void SpringJumpNew::EndSpring() {
    isActive = false;
    OnStop.raise();
    SetCollisions(true);
    GameNew* g = game();
    if (g && g->running) {
        // Set before ReturnToRunning, so the mark is in place when control passes back.
        g->running->transitionFromPogostick = true;
    }
    ReturnToRunning();
    if (CharacterNew* c = character()) {
        // Keeps vertical speed from carrying over into the run.
        c->verticalSpeed = 0;
    }
    ResumeAttachments();
    reachedHangtime = false;
}

engine::Routine SpringJumpNew::RemovePickups(float endPosition) {
    // The box stands 20 past endPosition, so waiting until 100 past it keeps the box up until the
    // character has gone by. Losing the character also ends the wait and cleans up at once.
    while (character() && character()->z < endPosition + 100) {
        co_await engine::nextFrame();
    }
    JumpCoinsManagerNew::Instance().ReleaseCoins();
    if (auto* box = mysteryBox.get()) {
        box->setActive(false);
    }
    ResetPickup();
}

// Switches the pickup objects back on once the box is hidden, so that one switched off during this
// jump can be used again in the next.
void SpringJumpNew::ResetPickup() {
    for (auto& p : list) {
        if (p) {
            p->gameObject().setActive(true);
        }
    }
}
