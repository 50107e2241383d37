/*
 * Lets a run drive the scene's character without knowing its class. Calls go through a guarded
 * reference: once the character is gone, commands do nothing and queries give a fixed default. In
 * the other direction, the constructor subscribes to three character events and raises them again
 * as the link's own, with simpler arguments. It also fills shared tables of callbacks through
 * which the character and its rendering ask about the run, and these read the game afresh on each
 * call. The destructor must undo the subscriptions, because the handlers point back at the link.
 */
#include "game/run/RunCharacterLink.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunningNew.h"
#include "game/track/CoinMagnetNew.h"
#include "game/track/RaftNew.h"
#include "game/track/TrackControllerNew.h"

RunCharacterLink::RunCharacterLink(CharacterNew& character, GameNew& game) : character_(character) {
    answerNeighbours(game);
    // Only the name of the collider is passed on; the stumble type and both hit directions are
    // dropped here.
    stumbleHandle_ = character.OnStumble.subscribe(
        [this](CharacterBase::StumbleType, CharacterBase::StumbleHorizontalHit,
               CharacterBase::StumbleVerticalHit, std::string name) { OnStumble.raise(name); });
    // The kind travels as its plain number, so a listener can compare it with
    // RunCharacterSeam::kFallIntoWater. Renumbering the character's enum would break that
    // comparison.
    hitHandle_ = character.OnCriticalHit.subscribe(
        [this](CharacterBase::CriticalHitType kind) { OnCriticalHit.raise(static_cast<int>(kind)); });
    landingHandle_ = character.OnLanding.subscribe([this](engine::Transform&) { OnLanding.raise(); });
}

RunCharacterLink::~RunCharacterLink() {
    // A character already destroyed took its events with it.
    if (CharacterNew* c = character_.get()) {
        // The handlers captured this link's address, so a stumble raised after the link is gone
        // would call into freed memory if they stayed subscribed.
        c->OnStumble.unsubscribe(stumbleHandle_);
        c->OnCriticalHit.unsubscribe(hitHandle_);
        c->OnLanding.unsubscribe(landingHandle_);
    }
    // Runs even when the character is already gone, since the answers refer to the game and not to
    // the character. They are shared, so destroy an old link before building its replacement, or
    // this would clear the new one's answers.
    CharacterNeighboursNew::Reset();
}

void RunCharacterLink::answerNeighbours(GameNew& game) {
    auto& w = CharacterNeighboursNew::Current();
    // Each callback keeps its own copy of this reference and tests it on every call, so a question
    // asked after the game is destroyed gets a default and not a dangling read.
    engine::Ref<GameNew> g(game);
    w.isInGame = [g] { return g && g->IsInGame.Value(); };
    // These two are plain addresses of the game's events, without the guard the callbacks have.
    // They are valid only while this game object lives.
    w.isInGameChanged = &game.IsInGame.OnChange;
    w.pauseChanged = &game.OnPauseChange;
    w.currentSpeed = [g] { return g ? g->currentSpeed : 0.0f; };
    // Without a game the normalized speed is 1, so values scaled by it stay unchanged, while the
    // current speed above falls back to 0.
    w.normalizedGameSpeed = [g] { return g ? g->NormalizedGameSpeed() : 1.0f; };
    w.isInFlypackMode = [g] { return g && g->IsInFlypackMode(); };
    w.isInSpringJumpMode = [g] { return g && g->IsInSpringJumpMode(); };
    w.isInBoundJumpMode = [g] { return g && g->IsInBoundJumpMode(); };
    w.isDead = [g] { return g && g->isDead; };
    w.startSpeedUp = [g] {
        if (g) {
            g->StartSpeedUp();
        }
    };
    // Looks the running state up on each call and gives null when either the game or its running
    // state is missing. The surface and stair answers below share it.
    auto running = [g]() -> RunningNew* { return g ? g->running.get() : nullptr; };
    // A missing running state counts as ground: this answers true and the air question below
    // answers false, so the two never both hold.
    w.isRunPositionGround = [running] {
        RunningNew* r = running();
        return !r || r->currentRunPosition == RunningBase::RunPositions::ground;
    };
    w.isRunPositionAir = [running] {
        RunningNew* r = running();
        return r && r->currentRunPosition == RunningBase::RunPositions::air;
    };
    w.transitionFromHeight = [running] { return running() && running()->transitionFromHeight; };
    w.isStairing = [running] { return running() && running()->inStair; };
    w.getStairYAtZ = [running](float z) { return running() ? running()->GetStairYAtZ(z) : 0.0f; };
    w.isRunningOnTutorialTrack = [] { return GameNew::IsRunningOnTutorialTrack(); };
    // The task manager is fetched inside the callback, on each report, so no pointer to it is
    // stored in the table.
    w.playerDidThis = [](TaskTargetNew t, int magnitude, int ignore) {
        TasksManagerNew::Instance().PlayerDidThis(t, magnitude, ignore);
    };
    w.removeProgressForThis = [](TaskTargetNew t) { TasksManagerNew::Instance().RemoveProgressForThis(t); };
    w.onChangeIsCharacterOnGround = [](engine::Transform& t) {
        TasksManagerNew::Instance().OnChangeIsCharacterOnGround(t);
    };
    // There may be no rendering instance when the character asks for this; the request is then
    // dropped and not remembered for later.
    w.initializeRendering = [] {
        if (CharacterRenderingNew* rendering = CharacterRenderingNew::Instance()) {
            rendering->Initialize();
        }
    };
    w.countGuardFallWater = [] { ++GameStatsNew::Instance().guardFallWater; };
    w.countGuardHitScreen = [] { ++GameStatsNew::Instance().guardHitScreen; };
    answerRendering(game);
}

void RunCharacterLink::answerRendering(GameNew& game) {
    // The attachments answer for the hoverboard and the super shoes; the raft, the
    // spring jump and the coin magnet answer once their power-ups are in (subsystem 3).
    engine::Ref<GameNew> g(game);
    auto& queries = CharacterRenderingNew::powerups;
    // An attachment counts as active only while the game and its attachment holder both exist; the
    // holder is then asked about one particular attachment.
    queries.hoverboardActive = [g] {
        return g && g->attachment && g->attachment->IsActive(g->attachment->helmetAttachment);
    };
    queries.superShoesActive = [g] {
        return g && g->attachment && g->attachment->IsActive(g->attachment->superShoesAttachment);
    };
    queries.springJumpActive = [g] { return g && g->IsInSpringJumpMode(); };
    queries.raftActive = [] { return RaftNew::Instance().IsActive; };
    queries.coinMagnetActive = [] { return CoinMagnetNew::Instance().IsActive; };
    // Takes the query as it stands at this moment, so it has to come after superShoesActive is set
    // above. Replacing that query later does not change the model's copy.
    CharacterModelNew::superShoesActive = queries.superShoesActive;
}

void RunCharacterLink::Initialize() {
    if (character_) {
        character_->Initialize();
    }
}

void RunCharacterLink::Restart() {
    if (character_) {
        character_->Restart();
    }
}

void RunCharacterLink::ChangeTrack(int movement, float duration) {
    if (character_) {
        character_->ChangeTrack(movement, duration);
    }
}

void RunCharacterLink::Jump() {
    if (character_) {
        character_->Jump();
    }
}

void RunCharacterLink::Roll() {
    if (character_) {
        character_->Roll();
    }
}

void RunCharacterLink::ApplyGravity() {
    if (character_) {
        character_->ApplyGravity();
    }
}

void RunCharacterLink::MoveWithGravity() {
    if (character_) {
        character_->MoveWithGravity();
    }
}

// Starts the jump by setting state directly, without going through Jump(). The height is turned
// into a starting vertical speed, and isFalling is cleared so that the runner is not marked as
// jumping and falling at once. Nothing is moved here.
void RunCharacterLink::JumpFromRevive(float height) {
    if (character_) {
        character_->isJumping = true;
        character_->isFalling = false;
        character_->verticalSpeed = character_->CalculateJumpVerticalSpeed(height);
    }
}

void RunCharacterLink::MoveForward() {
    if (character_) {
        character_->MoveForward();
    }
}

void RunCharacterLink::CheckInAirJump() {
    if (character_) {
        character_->CheckInAirJump();
    }
}

glm::vec3 RunCharacterLink::Position() const {
    return character_ ? character_->transform().position() : glm::vec3(0);
}

// With no character the lane is 1, the same default RunReport uses when there is no game.
int RunCharacterLink::TrackIndex() const {
    return character_ ? character_->trackIndex : 1;
}

bool RunCharacterLink::IsStumbling() const {
    return character_ && character_->isStumbling;
}

void RunCharacterLink::StopStumble() {
    if (character_) {
        character_->StopStumble();
    }
}

bool RunCharacterLink::IsGrounded() const {
    return character_ && character_->IsGrounded.Value();
}

// Prefers the capsule controller's own test. If the character has no controller its grounded flag
// answers instead, and with no character at all the result is false.
bool RunCharacterLink::ControllerGrounded() const {
    if (!character_) {
        return false;
    }
    const auto* controller = character_->characterController.get();
    return controller ? controller->isGrounded() : character_->IsGrounded.Value();
}

float RunCharacterLink::LastGroundedY() const {
    return character_ ? character_->lastGroundedY : 0.0f;
}

void RunCharacterLink::LastGroundedY(float y) {
    if (character_) {
        character_->lastGroundedY = y;
    }
}

bool RunCharacterLink::InAirJump() const {
    return character_ && character_->inAirJump;
}

bool RunCharacterLink::InSuperShoesJump() const {
    return character_ && character_->InSuperShoesJump();
}

bool RunCharacterLink::ForceToOneway() const {
    return character_ && character_->forceToOneway;
}

// The direction crosses over as a number, so SwipeDirNew's values must agree with those the
// character expects. The character returns a pointer, and anything but null means a wall was
// found.
bool RunCharacterLink::CanWallWithSwipeDir(SwipeDirNew dir) const {
    return character_ && character_->CanWallWithSwipeDir(static_cast<int>(dir)) != nullptr;
}

void RunCharacterLink::SetFrontToCheckPoint() {
    if (character_) {
        character_->SetFrontToCheckPoint();
    }
}

void RunCharacterLink::SetBackToCheckPoint(float zoomTime) {
    if (character_) {
        character_->SetBackToCheckPoint(zoomTime);
    }
}

void RunCharacterLink::ResetWalls() {
    if (character_) {
        character_->ResetWalls();
    }
}

void RunCharacterLink::ForceLeaveUndertrack() {
    if (character_) {
        character_->ForceLeaveUndertrack();
    }
}

bool RunCharacterLink::IsInsideUndertrack() const {
    return character_ && character_->isInsideUndertrack;
}

// The 0 given without a character is no real ceiling; ask IsInsideUndertrack first, which is false
// in that case.
float RunCharacterLink::UndertrackMaxY() const {
    return character_ ? character_->undertrackMaxY : 0.0f;
}

void RunCharacterLink::EnableCollider() {
    if (character_ && character_->characterCollider) {
        character_->characterCollider->setEnabled(true);
    }
}

void RunCharacterLink::StopRoutines() {
    if (character_) {
        character_->stopAllRoutines();
    }
}

// Moves the capsule directly by the given delta, without the character's own forward or gravity
// steps.
void RunCharacterLink::ControllerMove(const glm::vec3& delta) {
    if (character_ && character_->characterController) {
        character_->characterController->Move(delta);
    }
}

// Searches the model on every call and keeps no pointer, so a replaced model or animation is
// picked up at once. Null means that the character, its model or the animation is missing.
engine::Animation* RunCharacterLink::modelAnimation() const {
    engine::GameObject* model = character_ ? character_->characterModel.get() : nullptr;
    return model ? model->getComponentInChildren<engine::Animation>(true) : nullptr;
}

void RunCharacterLink::CrossFade(const std::string& clip, float fade) {
    if (auto* animation = modelAnimation()) {
        animation->crossFade(clip, fade);
    }
}

// A missing animation reads as not playing, so code waiting for a clip to end is not held up by
// it.
bool RunCharacterLink::IsClipPlaying(const std::string& clip) const {
    auto* animation = modelAnimation();
    return animation && animation->isPlaying(clip);
}

glm::vec3 RunCharacterLink::SetCharacterPosition(TrackControllerNew& track) {
    if (!character_) {
        return Position();
    }
    // The lane, not the runner's x: that x follows whichever lane positions the runner
    // was bound to, while the track places by its own markers.
    const float laneX = track.GetTrackX(character_->trackIndex);
    // The track moves the transform and returns the z to keep, which is stored so that the
    // character's own z follows the placement. The position is read only after this call, so the
    // caller gets the new place and not the old one.
    character_->z = track.SetCharacterPosition(character_->transform(), laneX);
    return character_->transform().position();
}
