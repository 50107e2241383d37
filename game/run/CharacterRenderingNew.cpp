/*
 * Chooses and plays the runner's clips, and matching ones on a ridden board or raft, in answer to
 * events from the character, the run, the power-ups, the boss and the revive. start creates the
 * model and effects, loads clips and subscribes the handlers; onDestroy ends the subscriptions.
 * Switch handlers replace name lists in animations, and play handlers draw a name from a list and
 * cross-fade to it, often with a run queued behind. A list must therefore be replaced before a
 * name is drawn from it. Board, shoe and water-board state decides which lists return when a
 * power-up ends.
 */
#include "game/run/CharacterRenderingNew.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/myTweenNew.h"
#include "game/run/BossNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterRenderingEffectsNew.h"
#include "game/run/DieNew.h"
#include "game/run/GameNew.h"
#include "game/run/RaftRenderingNew.h"
#include "game/run/ReviveNew.h"
#include "game/screens/HelmetModelPreviewFactoryNew.h"
#include "game/screens/IngameChestPickedHelperNew.h"
#include "game/track/BoundJumpNew.h"
#include "game/track/FlypackNew.h"
#include "game/track/HelmetNew.h"
#include "game/track/RaftNew.h"
#include "game/track/SpeedUpNew.h"
#include "game/track/SpringJumpNew.h"
#include "game/track/SuperShoesNew.h"
#include "game/track/WallWalkingNew.h"
#include "game/track/WaterBoardNew.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(CharacterRenderingNew);

namespace {
// A function-local static is built on first use, so the slot is ready whatever the order in which
// other statics are initialised.
engine::Ref<CharacterRenderingNew>& instanceSlot() {
    static engine::Ref<CharacterRenderingNew> instance;
    return instance;
}

// A query that was not set counts as no, so a power-up that is not wired up reads as inactive.
bool ask(const std::function<bool()>& query) {
    return query && query();
}

float degrees360(float degrees) {
    // fmod keeps the sign of its input, hence the correction afterwards: 390 gives 30, while -30
    // stays -30 and becomes 330.
    const float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}
} // namespace

void CharacterRenderingBase::AnimationClipLists::fields(engine::FieldVisitor& v) {
    v("run", run);
    v("superRun", superRun);
    v("startWallRunLeft", startWallRunLeft);
    v("wallRunLeft", wallRunLeft);
    v("endWallRunLeft", endWallRunLeft);
    v("startWallRunRight", startWallRunRight);
    v("wallRunRight", wallRunRight);
    v("endWallRunRight", endWallRunRight);
    v("jump", jump);
    v("hangtime", hangtime);
    v("landing", landing);
    v("dodgeLeft", dodgeLeft);
    v("dodgeRight", dodgeRight);
    v("roll", roll);
    v("hitMid", hitMid);
    v("hitUpper", hitUpper);
    v("hitLower", hitLower);
    v("hitMoving", hitMoving);
    v("fallWater", fallWater);
    v("pickChest", pickChest);
    v("stumble", stumble);
    v("stumbleMix", stumbleMix);
    v("stumbleDeath", stumbleDeath);
    v("stumbleLeftSide", stumbleLeftSide);
    v("stumbleRightSide", stumbleRightSide);
    v("stumbleLeftCorner", stumbleLeftCorner);
    v("stumbleRightCorner", stumbleRightCorner);
}

void CharacterRenderingBase::JetpackClips::fields(engine::FieldVisitor& v) {
    v("run", run);
    v("dodgeLeft", dodgeLeft);
    v("dodgeRight", dodgeRight);
}

void CharacterRenderingBase::PogostickClips::fields(engine::FieldVisitor& v) {
    v("run", run);
    v("hangtime", hangtime);
    v("dodgeLeft", dodgeLeft);
    v("dodgeRight", dodgeRight);
}

void CharacterRenderingBase::fields(engine::FieldVisitor& v) {
    v("defaultAnimations", defaultAnimations);
    v("jetpackAnimations", jetpackAnimations);
    v("SuperShoesAnimations", SuperShoesAnimations);
    v("pogostickClips", pogostickClips);
    v("WaterBoardAnimations", WaterBoardAnimations);
    v("effectInitScale", effectInitScale);
    v("jetpackParticleOffsetCurve", jetpackParticleOffsetCurve);
    v("effectInitRot", effectInitRot);
    v("characterModelPrefab", characterModelPrefab);
    v("characterRenderingEffectsPrefab", characterRenderingEffectsPrefab);
}

std::string CharacterRenderingAnimations::GetRandomAnimationName(const Names& list) {
    if (list.empty()) {
        return {};
    }
    // Relies on the range leaving out its upper bound: for three names the index has to be 0, 1 or
    // 2.
    return list[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
}

// Uses one index for both lists, so that a jump keeps the hang-time listed at the same place. With
// three jumps and two hang-times the mismatch is logged and the index is 0 or 1, which leaves the
// third jump out. If either list is empty the result is two empty strings, so a caller can read
// both elements in every case.
std::vector<std::string> CharacterRenderingAnimations::GetRandomHoverJumps(const Names& helmetJump,
                                                                           const Names& helmetHangtime) {
    if (helmetJump.size() != helmetHangtime.size()) {
        engine::Log::warning(engine::Log::format("helmetJump.Length (", helmetJump.size(), ") != (",
                                                 helmetHangtime.size(), ") helmetHangtime.Length"));
    }
    const std::size_t shorter = std::min(helmetJump.size(), helmetHangtime.size());
    if (shorter == 0) {
        return {std::string(), std::string()};
    }
    const auto i = static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(shorter)));
    return {helmetJump[i], helmetHangtime[i]};
}

CharacterRenderingNew* CharacterRenderingNew::Instance() {
    auto& slot = instanceSlot();
    // Looked up on demand, because a caller may ask before awake has filled the slot. Without a
    // current engine the result is whatever the slot holds, which may be null.
    if (!slot && engine::Engine::hasCurrent()) {
        slot = engine::Engine::current().findObjectOfType<CharacterRenderingNew>(true);
    }
    return slot.get();
}

void CharacterRenderingNew::ResetInstance() {
    instanceSlot().reset();
}

void CharacterRenderingNew::awake() {
    // The first driver to wake keeps the slot. A later one leaves it alone, and onDestroy clears
    // it only for the driver that holds it.
    if (!instanceSlot()) {
        instanceSlot() = this;
    }
    // Loaded with the object, so that a missing model shows at once in the log.
    characterModelPrefab.get();
}

void CharacterRenderingNew::start() {
    Initialize();
    // Raised after Initialize because the helmet bone comes from the model created there.
    // Listeners receive null when there is no model.
    CharacterModelInitialized.raise(characterModel ? characterModel->BoneHelmet() : nullptr);
}

void CharacterRenderingNew::onDestroy() {
    // The handlers capture this, so every stored subscription has to end before the object goes;
    // an event raised later would otherwise call into a destroyed driver.
    for (auto& leave : leave_) {
        leave();
    }
    leave_.clear();
    if (instanceSlot().get() == this) {
        instanceSlot().reset();
    }
}

// Initialisation.

void CharacterRenderingNew::Initialize() {
    // A second call returns at once, since repeating the body would create another model and
    // subscribe each handler twice. The flag is set before the work starts, so a setup that found
    // no prefab is not tried again.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    if (auto prefab = characterModelPrefab.get()) {
        if (engine::GameObject* model = engine::Engine::current().instantiate(*prefab, &gameObject())) {
            model->transform().setLocalPosition(glm::vec3(0));
            characterModel = model->getComponent<CharacterModelNew>();
            if (!characterModel) {
                engine::Log::error(gameObject().name() + ": the runner model has no CharacterModelNew.");
            }
            // The animation named by the model component wins; the one on the model's root object
            // is the fallback, also when the model component is missing.
            characterAnimation =
                characterModel && characterModel->characterAnimation
                    ? characterModel->characterAnimation
                    : engine::Ref<engine::Animation>(model->getComponent<engine::Animation>());
        }
    }
    // Starts from the built-in names and loads only the reaction clips. Run, jump, landing and the
    // other movement lists keep their defaults until a switch handler such as OnSwitchToRunning
    // replaces them. This has to follow the creation of the model, because InitializeClips adds
    // the clips to characterAnimation and marks their paths as handled even when there is no
    // animation to add them to.
    animations = Animations();
    animations.HIT_MID = InitializeClips(defaultAnimations.hitMid);
    animations.HIT_UPPER = InitializeClips(defaultAnimations.hitUpper);
    animations.HIT_LOWER = InitializeClips(defaultAnimations.hitLower);
    animations.HIT_MOVING = InitializeClips(defaultAnimations.hitMoving);
    animations.STUMBLE = InitializeClips(defaultAnimations.stumble);
    animations.STUMBLE_MIX = InitializeClips(defaultAnimations.stumbleMix);
    animations.STUMBLE_LEFT_SIDE = InitializeClips(defaultAnimations.stumbleLeftSide);
    animations.STUMBLE_RIGHT_SIDE = InitializeClips(defaultAnimations.stumbleRightSide);
    animations.STUMBLE_LEFT_CORNER = InitializeClips(defaultAnimations.stumbleLeftCorner);
    animations.STUMBLE_RIGHT_CORNER = InitializeClips(defaultAnimations.stumbleRightCorner);
    animations.FALLWATER = InitializeClips(defaultAnimations.fallWater);
    animations.PICKCHEST = InitializeClips(defaultAnimations.pickChest);
    if (auto* animation = characterAnimation.get()) {
        if (auto* state = animation->state("caught")) {
            // Sits on a higher layer than the stumbles below, which use layer 2, and is switched
            // off so that it has no effect until it is enabled.
            state->layer = 4;
            state->setEnabled(false);
        }
        // These stumbles move only the upper body over the run.
        for (const char* name : {"stumble", "stumbleCornerLeft", "stumbleCornerRight"}) {
            auto* state = animation->state(name);
            // Without a spine transform to mix from, the state is left as it was loaded. A name
            // the animation does not know is passed over.
            if (state && characterModel && characterModel->spineTransform) {
                state->addMixingTransform(characterModel->spineTransform->transform(), true);
                state->layer = 2;
                state->weight = 1;
            }
        }
    }
    // One mark per lane, 0 to 2. OnGetOnWaterBoard sets a mark and OnGetOffWaterBoard clears it,
    // while isOnWaterBoard tells what the runner is doing now; OnHandleWaterBoard compares the
    // two.
    waterBoards = {false, false, false};
    isOnWaterBoard = false;
    character = CharacterNew::Instance();
    game = GameNew::Instance();
    boss = BossNew::Instance();
    if (character) {
        if (characterModel) {
            character->characterModel = engine::Ref<engine::GameObject>(&characterModel->gameObject());
        }
        characterController = character->characterController;
    }
    if (auto prefab = characterRenderingEffectsPrefab.get()) {
        // Created without a parent, unlike the model, because the effects place themselves through
        // their followers and their own update.
        if (engine::GameObject* effects = engine::Engine::current().instantiate(*prefab)) {
            characterRenderingEffects = effects->getComponent<CharacterRenderingEffectsNew>();
            if (characterRenderingEffects && characterModel) {
                characterRenderingEffects->Initialize(*characterModel);
            }
        }
    }
    // Comes after character, game and boss have been looked up, since the subscriptions are made
    // on those objects. One that is null at this point gets no handlers, and nothing here
    // subscribes it later.
    SubscribeHandlers();
    // Taken once as the fallback for boards: the rendering stands in for a board that has none,
    // and its lists are handed to each board's Initialize.
    defaultHelmetRendering = FirstBoardRendering();
    defaultHelmetAnimationList =
        defaultHelmetRendering ? defaultHelmetRendering->AsList() : HelmetRenderingBase::AnimationList{};
}

engine::Ref<HelmetRenderingNew> CharacterRenderingNew::FirstBoardRendering() {
    // Read off the template itself: a board that leaves a list empty rides with these.
    HelmetModelPreviewFactoryNew* factory = HelmetModelPreviewFactoryNew::Instance();
    // Follows the factory to selection 0, then to its prefab and the prototype. A null at any step
    // makes the result null, and Initialize then uses a default-constructed list.
    const auto selection = factory ? factory->GetHelmetSelection(0) : std::nullopt;
    const auto board = selection ? selection->helmetPrefab.get() : nullptr;
    engine::GameObject* prototype = board ? engine::Engine::current().prototypeOf(*board) : nullptr;
    return engine::Ref<HelmetRenderingNew>(prototype ? prototype->getComponent<HelmetRenderingNew>()
                                                     : nullptr);
}

void CharacterRenderingNew::SubscribeHandlers() {
    // Each listen call returns the function that ends the subscription. Storing it in leave_ is
    // what lets onDestroy undo them all, so a new subscription should go through add as well.
    auto add = [this](std::function<void()> leave) { leave_.push_back(std::move(leave)); };
    if (CharacterNew* c = character.get()) {
        using E = CharacterBase;
        add(NeighbourEvent<E::OnChangeTrackDirection>(c->OnChangeTrack, c).listen([this](Direction d) {
            OnChangeTrack(d);
        }));
        add(NeighbourEvent<E::StumbleType, E::StumbleHorizontalHit, E::StumbleVerticalHit, std::string>(
                c->OnStumble, c)
                .listen([this](E::StumbleType t, E::StumbleHorizontalHit h, E::StumbleVerticalHit v,
                               std::string name) { OnStumble(t, h, v, name); }));
        add(NeighbourEvent<float>(c->OnTutorialMoveBackToCheckPoint, c).listen([this](float d) {
            OnTutorialMoveBackToCheckPoint(d);
        }));
        add(NeighbourEvent<>(c->OnTutorialStartFromCheckPoint, c).listen([this] {
            OnTutorialStartFromCheckPoint();
        }));
        add(NeighbourEvent<>(c->OnHitByTrain, c).listen([this] { OnHitByTrain(); }));
        add(NeighbourEvent<>(c->OnFallIntoWater, c).listen([this] { OnFallIntoWater(); }));
        add(NeighbourEvent<>(c->OnJump, c).listen([this] { OnJump(); }));
        // Shares the handler of the ordinary jump, so OnJump cannot tell the two events apart.
        add(NeighbourEvent<>(c->OnJumpIfHitByTrain, c).listen([this] { OnJump(); }));
        add(NeighbourEvent<>(c->OnRoll, c).listen([this] { OnRoll(); }));
        add(NeighbourEvent<engine::Transform&>(c->OnLanding, c).listen([this](engine::Transform&) {
            OnLanding();
        }));
        add(NeighbourEvent<>(c->OnJumpRoll, c).listen([this] { OnJumpRoll(); }));
        add(NeighbourEvent<>(c->OnHangtime, c).listen([this] { OnHangtime(); }));
        add(NeighbourEvent<bool>(c->IsGrounded.OnChange, c).listen([this](bool g) {
            OnChangeIsGrounded(g);
        }));
        add(NeighbourEvent<int>(c->OnHandleWaterBoard, c).listen([this](int lane) {
            OnHandleWaterBoard(lane);
        }));
    }
    // The two water-board events and the chest event belong to their classes and not to an
    // instance, so they are subscribed even when there is no character or game.
    add(NeighbourEvent<int>(WaterBoardNew::GetOnWaterBoard).listen([this](int lane) {
        OnGetOnWaterBoard(lane);
    }));
    add(NeighbourEvent<int>(WaterBoardNew::GetOffWaterBoard).listen([this](int lane) {
        OnGetOffWaterBoard(lane);
    }));
    add(NeighbourEvent<>(IngameChestPickedHelperNew::OnPickedChest).listen([this] { OnPickedChest(); }));
    if (GameNew* g = game.get()) {
        add(NeighbourEvent<bool>(g->IsInGame.OnChange, g).listen([this](bool v) { IsInGame_OnChange(v); }));
        add(NeighbourEvent<>(g->OnStageMenuSequence, g).listen([this] { OnStageMenuSequence(); }));
        add(NeighbourEvent<>(g->OnIntroRun, g).listen([this] { OnIntroRun(); }));
        add(NeighbourEvent<>(g->OnTurboHeadstartInput, g).listen([this] { HandleOnTurboHeadstart(); }));
        add(NeighbourEvent<>(g->OnGameStarted, g).listen([this] { OnGameStart(); }));
    }
    if (BossNew* b = boss.get()) {
        add(NeighbourEvent<std::string, float, float>(b->OnCatchPlayer, b)
                .listen([this](std::string clip, float catchUp, float wait) {
                    OnCatchPlayer(clip, catchUp, wait);
                }));
    }
    if (ReviveNew* r = ReviveNew::Instance()) {
        add(NeighbourEvent<>(r->OnRevive, r).listen([this] { OnRevive(); }));
        add(NeighbourEvent<>(r->OnSwitchToRunning, r).listen([this] { OnSwitchToRunning(); }));
    }
    SubscribePowerups();
}

namespace {

// The wall run names its side as a swipe; the driver's clips by lane-change side.
CharacterRenderingNew::Direction sideOf(SwipeDirNew swipe) {
    // Any value but Right maps to Left.
    return swipe == SwipeDirNew::Right ? CharacterRenderingNew::Direction::Right
                                       : CharacterRenderingNew::Direction::Left;
}

} // namespace

void CharacterRenderingNew::SubscribePowerups() {
    auto add = [this](std::function<void()> leave) { leave_.push_back(std::move(leave)); };
    HelmetNew& helmet = HelmetNew::Instance();
    add(NeighbourEvent<engine::GameObject*>(helmet.OnSwitchToHelmet)
            .listen([this](engine::GameObject* board) { OnSwitchToHelmet(board); }));
    // The end of a board goes straight to OnSwitchToRunning, which also destroys the board object.
    // Raft, flypack and spring jump go through EndOfPowerup instead, because a board may still be
    // active when they end.
    add(NeighbourEvent<>(helmet.OnEndHelmet).listen([this] { OnSwitchToRunning(); }));
    add(NeighbourEvent<>(helmet.OnJump).listen([this] { OnJump(); }));
    add(NeighbourEvent<>(helmet.OnRun).listen([this] { OnRun(); }));
    RaftNew& raft = RaftNew::Instance();
    add(NeighbourEvent<engine::GameObject*>(raft.OnSwitchToRoft).listen([this](engine::GameObject* r) {
        OnSwitchToRaft(r);
    }));
    add(NeighbourEvent<>(raft._OnEndRaft).listen([this] { OnEndRaft(); }));
    SuperShoesNew& shoes = SuperShoesNew::Instance();
    add(NeighbourEvent<>(shoes.OnSwitchToSuperShoes).listen([this] { OnSwitchToSuperShoes(); }));
    add(NeighbourEvent<>(shoes.SuperShoesOnStop).listen([this] { SuperShoesOnStop(); }));
    // The power-ups from here on are reached through pointers that may be null, and one that is
    // absent is skipped. Helmet, raft and shoes above come as references and need no test.
    if (FlypackNew* f = FlypackNew::Instance()) {
        add(NeighbourEvent<bool>(f->OnStart, f).listen([this](bool headStart) {
            OnSwitchToFlypack(headStart);
        }));
        add(NeighbourEvent<>(f->OnStop, f).listen([this] { FlypackOnStop(); }));
        // In spite of its name this handler serves the flypack: it saves the rotation and scale of
        // the particles, from which FlypackOnFlyAheadUpdate then works.
        add(NeighbourEvent<>(f->OnFlyAheadStart, f).listen([this] { SpringJumpOnFlyAheadStart(); }));
        add(NeighbourEvent<float>(f->OnFlyAheadUpdate, f).listen([this](float r) {
            FlypackOnFlyAheadUpdate(r);
        }));
        add(NeighbourEvent<>(f->OnFlyAheadEnd, f).listen([this] { FlypackOnFlyAheadEnd(); }));
        add(NeighbourEvent<>(f->OnHidTurboHeadstartButtons, f).listen([this] {
            OnHidTurboHeadstartButtons();
        }));
    }
    if (SpringJumpNew* j = SpringJumpNew::Instance()) {
        add(NeighbourEvent<>(j->OnStart, j).listen([this] { SpringJumpOnStart(); }));
        add(NeighbourEvent<>(j->OnHangtime, j).listen([this] { SpringJumpOnHangtime(); }));
        add(NeighbourEvent<>(j->OnStop, j).listen([this] { SpringJumpOnStop(); }));
    }
    // The bound jump rides the spring jump's clips.
    if (BoundJumpNew* j = BoundJumpNew::Instance()) {
        add(NeighbourEvent<>(j->OnStart, j).listen([this] { SpringJumpOnStart(); }));
        add(NeighbourEvent<>(j->OnStop, j).listen([this] { SpringJumpOnStop(); }));
    }
    if (SpeedUpNew* u = SpeedUpNew::Instance()) {
        add(NeighbourEvent<>(u->OnStart, u).listen([this] { OnSpeedupStart(); }));
        add(NeighbourEvent<>(u->OnStop, u).listen([this] { OnSpeedupStop(); }));
    }
    if (WallWalkingNew* w = WallWalkingNew::Instance()) {
        add(NeighbourEvent<SwipeDirNew>(w->OnJumpAheadStart, w).listen([this](SwipeDirNew d) {
            WallWalkingOnJumpAheadStart(sideOf(d));
        }));
        add(NeighbourEvent<SwipeDirNew>(w->OnJumpAheadEnd, w).listen([this](SwipeDirNew d) {
            WallWalkingOnJumpAheadEnd(sideOf(d));
        }));
        add(NeighbourEvent<SwipeDirNew>(w->OnLeaveWall, w).listen([this](SwipeDirNew d) {
            OnLeaveWallRun(sideOf(d));
        }));
    }
}

// Turns clip paths into the state names used for playing, and adds each clip to the runner's
// animation once. addedAnimClipsNames remembers paths, not names, and is shared with the board and
// raft renderings, so switching back and forth does not add a clip again. A path that fails to
// load stands in as its own name. The result keeps one entry per path, so a path listed twice is
// drawn twice as often.
std::vector<std::string> CharacterRenderingNew::InitializeClips(const Clips& clips) {
    std::vector<std::string> names;
    names.reserve(clips.size());
    for (const auto& path : clips) {
        auto clip = engine::AnimationClip::load(path);
        const std::string name = clip ? clip->name() : path;
        if (std::find(addedAnimClipsNames.begin(), addedAnimClipsNames.end(), path) ==
            addedAnimClipsNames.end()) {
            addedAnimClipsNames.push_back(path);
            if (clip && characterAnimation) {
                characterAnimation->addClip(clip, name);
            }
        }
        names.push_back(name);
    }
    return names;
}

void CharacterRenderingNew::ActivateSnow(bool active) {
    if (!characterRenderingEffects) {
        return;
    }
    if (active) {
        characterRenderingEffects->ActivateSnow();
    } else {
        characterRenderingEffects->DeactivateSnow();
    }
}

// A board need not have every clip the runner has. A name it lacks, or a missing board animation,
// gives DEFAULT_ANIMATION, which is empty until a rendering sets it.
std::string CharacterRenderingNew::GetHelmetAnimationName(const std::string& name) const {
    return helmetAnimation && helmetAnimation->state(name) ? name : animations.DEFAULT_ANIMATION;
}

std::string CharacterRenderingNew::GetRaftAnimationName(const std::string& name) const {
    return raftAnimation && raftAnimation->state(name) ? name : animations.DEFAULT_ANIMATION;
}

// What is ridden.

void CharacterRenderingNew::ToggleCustomHelmet(engine::GameObject* board) {
    // Passing the current board again keeps it alive, which EndOfPowerup and OnHandleWaterBoard
    // depend on when they re-apply it. A different board, or null, destroys the old one.
    if (currentHelmet && currentHelmet.get() != board) {
        engine::Engine::current().destroy(*currentHelmet);
    }
    currentHelmet = board ? engine::Ref<engine::GameObject>(board) : engine::Ref<engine::GameObject>();
    if (!board) {
        helmetAnimation.reset();
        helmetRendering.reset();
        return;
    }
    if (characterModel && characterModel->currentHelmet) {
        characterModel->currentHelmet->setActive(true);
    }
    helmetAnimation = board->getComponentInChildren<engine::Animation>(true);
    HelmetRenderingNew* rendering = board->getComponentInChildren<HelmetRenderingNew>(true);
    // A board without a rendering of its own borrows the first board's. With neither, the movement
    // lists stay as they were.
    helmetRendering = rendering ? engine::Ref<HelmetRenderingNew>(rendering) : defaultHelmetRendering;
    if (helmetRendering) {
        // This is where the lists in animations become the board's, so names meant for the ride
        // must be drawn after this call.
        helmetRendering->Initialize(characterAnimation.get(), helmetAnimation.get(),
                                    defaultHelmetAnimationList, addedAnimClipsNames, animations);
    }
}

void CharacterRenderingNew::ToggleRaft(engine::GameObject* raft) {
    // Null only drops the references; the raft object is not destroyed here, unlike a board in
    // ToggleCustomHelmet.
    if (!raft) {
        raftAnimation.reset();
        raftRendering.reset();
        return;
    }
    raftAnimation.reset();
    // Takes the first animation found under a direct child and stops there, so the order of the
    // children matters when several carry one. The rendering is then expected on the same object
    // as that animation.
    for (const auto& child : raft->children()) {
        if (auto* animation = child->getComponentInChildren<engine::Animation>(true)) {
            raftAnimation = animation;
            break;
        }
    }
    raftRendering = raftAnimation ? raftAnimation->getComponent<RaftRenderingNew>() : nullptr;
    if (raftRendering) {
        raftRendering->Initialize(characterAnimation.get(), raftAnimation.get(), addedAnimClipsNames,
                                  animations);
    }
}

// Small helpers over the runner's and the ridden object's animations.

bool CharacterRenderingNew::HoverboardActive() const {
    return ask(powerups.hoverboardActive);
}
bool CharacterRenderingNew::SuperShoesActive() const {
    return ask(powerups.superShoesActive);
}
bool CharacterRenderingNew::RaftActive() const {
    return ask(powerups.raftActive);
}
bool CharacterRenderingNew::SpringJumpActive() const {
    return ask(powerups.springJumpActive);
}
bool CharacterRenderingNew::CoinMagnetActive() const {
    return ask(powerups.coinMagnetActive);
}
bool CharacterRenderingNew::Jumping() const {
    return character && character->isJumping;
}
bool CharacterRenderingNew::Falling() const {
    return character && character->isFalling;
}
bool CharacterRenderingNew::Grounded() {
    // The character may take its controller after the driver was set up.
    if (!characterController && character) {
        characterController = character->characterController;
    }
    return characterController && characterController->isGrounded();
}

engine::GameObject* CharacterRenderingNew::FlypackParticles() const {
    return characterRenderingEffects ? characterRenderingEffects->FlypackParticles() : nullptr;
}

// Does nothing when the animation or the named state is missing, so a name drawn from a list can
// be passed on unchecked.
void CharacterRenderingNew::SetSpeed(const std::string& name, float speed) {
    if (auto* state = characterAnimation ? characterAnimation->state(name) : nullptr) {
        state->speed = speed;
    }
}

void CharacterRenderingNew::CrossFade(const std::string& name, float fade) {
    if (characterAnimation) {
        characterAnimation->crossFade(name, fade);
    }
}

void CharacterRenderingNew::Play(const std::string& name) {
    if (characterAnimation) {
        characterAnimation->play(name);
    }
}

void CharacterRenderingNew::CrossFadeQueued(const std::string& name, float fade) {
    if (characterAnimation) {
        characterAnimation->crossFadeQueued(name, fade);
    }
}

void CharacterRenderingNew::PlayQueued(const std::string& name) {
    if (characterAnimation) {
        characterAnimation->playQueued(name);
    }
}

// Plays the runner's clip name on whatever is ridden, with the default clip in place of a name the
// ride lacks. A raft is considered only when raftFirst is set and the raft is active; in every
// other case an active hoverboard is used. With neither, nothing is played.
void CharacterRenderingNew::RideCrossFade(const std::string& name, float fade, bool raftFirst) {
    if (raftFirst && RaftActive() && raftAnimation) {
        raftAnimation->crossFade(GetRaftAnimationName(name), fade);
    } else if (HoverboardActive() && helmetAnimation) {
        helmetAnimation->crossFade(GetHelmetAnimationName(name), fade);
    }
}

void CharacterRenderingNew::RideCrossFadeQueued(const std::string& name, float fade, bool raftFirst) {
    if (raftFirst && RaftActive() && raftAnimation) {
        raftAnimation->crossFadeQueued(GetRaftAnimationName(name), fade);
    } else if (HoverboardActive() && helmetAnimation) {
        helmetAnimation->crossFadeQueued(GetHelmetAnimationName(name), fade);
    }
}

// Movement sets.

void CharacterRenderingNew::OnSwitchToRunning() {
    // Super shoes come before the water board, and the water board before the default run; the
    // other lists below come from the default set in every case. Only names change here, so a
    // caller that wants the change to show follows with OnRun, OnJump or OnHangtime.
    if (SuperShoesActive()) {
        animations.RUN = InitializeClips(SuperShoesAnimations.run);
    } else if (isOnWaterBoard) {
        animations.RUN = InitializeClips(WaterBoardAnimations.run);
    } else {
        animations.RUN = InitializeClips(defaultAnimations.run);
    }
    animations.START_WALLRUN_LEFT = InitializeClips(defaultAnimations.startWallRunLeft);
    animations.WALLRUN_LEFT = InitializeClips(defaultAnimations.wallRunLeft);
    animations.END_WALLRUN_LEFT = InitializeClips(defaultAnimations.endWallRunLeft);
    animations.START_WALLRUN_RIGHT = InitializeClips(defaultAnimations.startWallRunRight);
    animations.WALLRUN_RIGHT = InitializeClips(defaultAnimations.wallRunRight);
    animations.END_WALLRUN_RIGHT = InitializeClips(defaultAnimations.endWallRunRight);
    animations.LAND = InitializeClips(defaultAnimations.landing);
    animations.JUMP = InitializeClips(defaultAnimations.jump);
    animations.HANGTIME = InitializeClips(defaultAnimations.hangtime);
    animations.ROLL = InitializeClips(defaultAnimations.roll);
    animations.DODGE_LEFT = InitializeClips(defaultAnimations.dodgeLeft);
    animations.DODGE_RIGHT = InitializeClips(defaultAnimations.dodgeRight);
    // Running means that no board is ridden. Besides destroying the board this clears
    // helmetRendering, which the shoe and water-board handlers test to see whether a board's lists
    // are in force.
    if (currentHelmet) {
        ToggleCustomHelmet(nullptr);
    }
}

// Replaces only the run and the dodges, leaving jump, hang-time and landing as they were. The
// exhaust begins with the start stage; FlypackOnFlyAheadEnd moves it to the next and
// OnHidTurboHeadstartButtons to the last.
void CharacterRenderingNew::OnSwitchToFlypack(bool /*isHeadStart*/) {
    animations.RUN = InitializeClips(jetpackAnimations.run);
    animations.DODGE_LEFT = InitializeClips(jetpackAnimations.dodgeLeft);
    animations.DODGE_RIGHT = InitializeClips(jetpackAnimations.dodgeRight);
    if (characterModel) {
        characterModel->ShowFlypack(true);
        if (characterModel->animFlypack) {
            characterModel->animFlypack->play();
        }
    }
    if (engine::GameObject* particles = FlypackParticles()) {
        particles->setActive(true);
    }
    if (characterRenderingEffects) {
        characterRenderingEffects->SetStartParticlesActive();
    }
    CrossFade(animations.Run(), engine::Animation::kDefaultFade);
}

void CharacterRenderingNew::OnSwitchToPogostickJump() {
    animations.RUN = InitializeClips(pogostickClips.run);
    animations.DODGE_LEFT = InitializeClips(pogostickClips.dodgeLeft);
    animations.DODGE_RIGHT = InitializeClips(pogostickClips.dodgeRight);
    // The flypack leaves this list alone, but a spring jump draws from it in SpringJumpOnHangtime.
    animations.HANGTIME = InitializeClips(pogostickClips.hangtime);
    CrossFade(animations.Run(), engine::Animation::kDefaultFade);
}

void CharacterRenderingNew::OnSwitchToWaterBoard() {
    // A board's own run takes precedence, so the water run is not applied while a board rendering
    // is in use.
    if (helmetRendering) {
        return;
    }
    animations.RUN = InitializeClips(WaterBoardAnimations.run);
    CrossFade(animations.Run(), 0.1f);
}

void CharacterRenderingNew::OnSwitchToSuperShoes() {
    // Without a board, OnSwitchToRunning itself picks the shoes' run when the shoes are active.
    // With one, the board's lists stay in force.
    if (!helmetRendering) {
        OnSwitchToRunning();
    }
}

// The character's events.

void CharacterRenderingNew::OnChangeTrack(Direction direction) {
    // The dodge plays only on the ground and outside a spring jump. The run is queued separately,
    // so a lane change in a fall that is not a jump still queues it.
    if (Grounded() && !SpringJumpActive()) {
        // Drawn once and kept, because a second draw could give another clip and the runner and
        // the ride would no longer match.
        const std::string dodge =
            direction == Direction::Left ? animations.DodgeLeft() : animations.DodgeRight();
        SetSpeed(dodge, GameNew::DefaultSpeedForAnimation());
        CrossFade(dodge, 0.02f);
        RideCrossFade(dodge, 0.02f);
    }
    if (!Jumping()) {
        const std::string run = animations.Run();
        CrossFadeQueued(run, HoverboardActive() ? 0.15f : 0.02f);
        RideCrossFadeQueued(run, 0.02f);
    }
}

// Works through the cases in order, each returning before the next: a runner already stumbling,
// obstacles treated like a bush, side hits, and last all other types by where they struck. Moving
// a case changes which clip wins when several conditions hold.
void CharacterRenderingNew::OnStumble(CharacterBase::StumbleType type,
                                      CharacterBase::StumbleHorizontalHit horizontal,
                                      CharacterBase::StumbleVerticalHit vertical,
                                      const std::string& colliderName) {
    using H = CharacterBase::StumbleHorizontalHit;
    // Applies only in running mode. It plays a lower hit at once and queues no run, so this
    // handler does not lead the runner out of the hit.
    if (character && character->isStumbling && game && game->CurrentState() && game->IsInRunningMode()) {
        Play(GetRandomAnimationName(animations.HIT_LOWER));
        return;
    }
    // The two named colliders are treated like a bush whatever type they report, so renaming those
    // objects changes the clip that plays.
    if (type == CharacterBase::StumbleType::Bush || colliderName == "lightSignal" ||
        colliderName == "powerbox") {
        CrossFade(GetRandomAnimationName(animations.STUMBLE_MIX), 0.05f);
        CrossFadeQueued(animations.Run(), 0.5f);
        return;
    }
    const bool board = HoverboardActive();
    if (type == CharacterBase::StumbleType::Side) {
        const bool flying =
            game && (game->IsInFlypackMode() || game->IsInSpringJumpMode() || game->IsInBoundJumpMode());
        // Side clips are left out on a board and during the three flying modes. The run is still
        // queued below unless the runner is jumping, with a fade of 0.4 on a board and 0.02
        // without.
        if (!board && !flying) {
            if (horizontal == H::RightCorner || horizontal == H::Right) {
                CrossFade(GetRandomAnimationName(animations.STUMBLE_RIGHT_SIDE), 0.2f);
            } else if (horizontal == H::Left || horizontal == H::LeftCorner) {
                CrossFade(GetRandomAnimationName(animations.STUMBLE_LEFT_SIDE), 0.2f);
            }
        }
        if (!Jumping()) {
            CrossFadeQueued(animations.Run(), board ? 0.4f : 0.02f);
        }
        return;
    }
    // The four side and corner cases break and share the queued run after the switch, while Center
    // returns because it handles its own follow-up. On a board the plain Left and Right hits use
    // the corner clips.
    switch (horizontal) {
    case H::Left:
        Play(GetRandomAnimationName(board ? animations.STUMBLE_LEFT_CORNER : animations.STUMBLE_LEFT_SIDE));
        break;
    case H::LeftCorner:
        Play(GetRandomAnimationName(animations.STUMBLE_LEFT_CORNER));
        break;
    case H::RightCorner:
        Play(GetRandomAnimationName(animations.STUMBLE_RIGHT_CORNER));
        break;
    case H::Right:
        Play(GetRandomAnimationName(board ? animations.STUMBLE_RIGHT_CORNER : animations.STUMBLE_RIGHT_SIDE));
        break;
    case H::Center:
        // Upper and middle hits queue nothing behind them; any other height counts as a low hit,
        // from which the runner goes back to running.
        if (vertical == CharacterBase::StumbleVerticalHit::Upper) {
            CrossFade(GetRandomAnimationName(animations.HIT_UPPER), 0.07f);
        } else if (vertical == CharacterBase::StumbleVerticalHit::Middle) {
            CrossFade(GetRandomAnimationName(animations.HIT_MID), 0.07f);
        } else {
            CrossFade(GetRandomAnimationName(board ? animations.STUMBLE_MIX : animations.STUMBLE), 0.05f);
            CrossFadeQueued(animations.Run(), 0.5f);
        }
        return;
    }
    PlayQueued(animations.Run());
}

void CharacterRenderingNew::OnTutorialMoveBackToCheckPoint(float duration) {
    CrossFade(animations.Run(), duration);
}

void CharacterRenderingNew::OnTutorialStartFromCheckPoint() {
    Play(animations.Run());
}

void CharacterRenderingNew::OnFallIntoWater() {
    Play(GetRandomAnimationName(animations.FALLWATER));
}

void CharacterRenderingNew::OnJump() {
    // Both names are drawn now and stored. The jump must be the same on runner and ride, and
    // OnHangtime keeps the stored hang-time while a board is active.
    jumpAnimation = animations.Jump();
    hangtimeAnimation = animations.Hangtime();
    CrossFade(jumpAnimation, 0.05f);
    RideCrossFade(jumpAnimation, 0.05f);
}

void CharacterRenderingNew::OnHangtime() {
    // A roll begun in the air keeps its clip, which the hang-time would otherwise replace.
    if (character && character->isRolling) {
        return;
    }
    // A board keeps the name that OnJump or OnSwitchToHelmet stored. Without a board, or with
    // nothing stored, a new one is drawn from the current list.
    if (!(HoverboardActive() && !hangtimeAnimation.empty())) {
        hangtimeAnimation = animations.Hangtime();
    }
    CrossFade(hangtimeAnimation, 0.3f);
    RideCrossFade(hangtimeAnimation, 0.3f);
}

void CharacterRenderingNew::OnLanding() {
    const std::string run = animations.Run();
    // Comes before the rolling check, so the run's speed is reset even when a roll suppresses the
    // landing clip.
    SetSpeed(run, 1);
    if (character && character->isRolling) {
        return;
    }
    // On foot the landing is simple. The rest of the method applies to riding, where the fades are
    // longer and the ride's own animation has to follow.
    if (!HoverboardActive() && !RaftActive()) {
        CrossFade(animations.Land(), 0.05f);
        CrossFadeQueued(run, 0.1f);
        return;
    }
    const bool above = character && character->IsAboveGround();
    // Above ground, a ride uses a landing clip named after the drawn grind clip: a draw of "run"
    // gives "run_land". On a ride that lacks it, the default clip plays.
    const std::string land = above ? animations.Grind() + "_land" : animations.Land();
    CrossFade(land, 0.1f);
    CrossFadeQueued(run, 0.2f);
    if (raftAnimation) {
        raftAnimation->crossFade(GetRaftAnimationName(land), 0.1f);
        raftAnimation->crossFadeQueued(GetRaftAnimationName(run), 0.2f);
    } else if (helmetAnimation) {
        helmetAnimation->crossFade(GetHelmetAnimationName(land), 0.1f);
        helmetAnimation->crossFadeQueued(GetHelmetAnimationName(run), 0.2f);
    }
}

void CharacterRenderingNew::OnJumpRoll() {
    if (characterRenderingEffects) {
        characterRenderingEffects->SetJumpRool();
    }
}

void CharacterRenderingNew::OnChangeIsGrounded(bool grounded) {
    if (characterModel && characterModel->shadow) {
        // Keeps the shadow from showing under a runner who is in the air.
        characterModel->shadow->setEnabled(grounded);
    }
}

void CharacterRenderingNew::OnRoll() {
    // Stops an earlier roll that is still waiting, which could otherwise end the new roll too soon
    // through EndRollAnim. The call covers every routine of this component, not just the roll.
    stopAllRoutines();
    startRoutine(RollRoutine());
}

// Plays the roll on runner and ride with a run queued behind, then waits frame by frame and tells
// the character when the roll is over. The character's rolling state therefore depends on this
// routine reaching its end or on somebody else calling EndRollAnim.
engine::Routine CharacterRenderingNew::RollRoutine() {
    isRolling = true;
    const std::string roll = animations.Roll();
    const std::string run = animations.Run();
    SetSpeed(run, 1);
    CrossFade(roll, 0.1f);
    if (RaftActive()) {
        CrossFadeQueued(run, 0.2f);
        if (raftAnimation) {
            raftAnimation->crossFade(GetRaftAnimationName(roll), 0.1f);
            raftAnimation->crossFadeQueued(GetRaftAnimationName(run), 0.2f);
        }
    } else if (HoverboardActive()) {
        CrossFadeQueued(run, 0.2f);
        if (helmetAnimation) {
            helmetAnimation->crossFade(GetHelmetAnimationName(roll), 0.1f);
            helmetAnimation->crossFadeQueued(GetHelmetAnimationName(run), 0.2f);
        }
    } else {
        CrossFadeQueued(run, 0.1f);
    }
    engine::AnimationState* state = characterAnimation ? characterAnimation->state(roll) : nullptr;
    // Without a state the end time is now and the loop is skipped, so the roll is reported as over
    // at once instead of never. A clip of 0.8 seconds started at time 10 is waited for until 10.8
    // at the latest.
    const double end = engine::Time::time() + (state ? state->length() : 0.0f);
    // Ends early when another clip took the roll's place or the roll was cut short.
    while (engine::Time::time() < end && state && state->enabled() && isRolling) {
        co_await engine::nextFrame();
    }
    EndRollAnim();
}

// Called by RollRoutine when the clip is over, and by HandleOnTurboHeadstart, which stops that
// routine before it could get here.
void CharacterRenderingNew::EndRollAnim() {
    isRolling = false;
    if (character) {
        character->EndRoll();
    }
}

void CharacterRenderingNew::OnHitByTrain() {
    Play(GetRandomAnimationName(animations.HIT_MOVING));
    startRoutine(HitByTrainRoutine());
}

engine::Routine CharacterRenderingNew::HitByTrainRoutine() {
    if (!character) {
        co_return;
    }
    const glm::vec3 p = character->transform().position();
    CharacterCameraNew* camera = CharacterCameraNew::Instance();
    // With no camera the runner's own position stands in, so the pull goes straight down.
    const glm::vec3 c = camera ? camera->transform().position() : p;
    // Heads for the camera's x and 33 units below its y while the runner keeps his own z: a camera
    // at x 4, y 40 gives a target at x 4, y 7.
    const glm::vec3 target(c.x, c.y - 33.0f, p.z);
    engine::Ref<CharacterNew> runner = character;
    // Named, not a temporary in the awaited call: the compiler frees a temporary's
    // captures twice when the routine is torn down mid-tween.
    myTweenNew::Callback pull = [runner, p, target](float t) {
        // The routine may outlast the character, so the reference is tested at every step.
        // Positions are worked out from the saved start, so t 0.5 gives the midpoint however many
        // steps came before.
        if (runner) {
            runner->transform().setPosition(p + std::clamp(t, 0.0f, 1.0f) * (target - p));
        }
    };
    co_await myTweenNew::To(0.5f, std::move(pull));
}

void CharacterRenderingNew::OnHandleWaterBoard(int lane) {
    // A lane outside 0 to 2 counts as unmarked. Below, the mark is compared with isOnWaterBoard
    // and only a difference leads to action, so repeated calls for the same kind of lane do not
    // restart any clip.
    const bool marked = lane >= 0 && lane < 3 && waterBoards[static_cast<std::size_t>(lane)];
    if (marked && !isOnWaterBoard) {
        OnSwitchToWaterBoard();
        isOnWaterBoard = true;
        return;
    }
    if (!marked && isOnWaterBoard) {
        // Off the board before the lists are chosen, or the running lists would keep
        // the board's run.
        isOnWaterBoard = false;
        if (HoverboardActive()) {
            // Hands in the board that is already ridden. ToggleCustomHelmet keeps it and
            // initialises its rendering again, which brings its lists back.
            OnSwitchToHelmet(currentHelmet.get());
        } else if (SuperShoesActive()) {
            OnSwitchToSuperShoes();
        } else {
            OnSwitchToRunning();
        }
        OnRun();
    }
}

void CharacterRenderingNew::OnGetOnWaterBoard(int lane) {
    if (character) {
        character->StopStumble();
    }
    if (lane >= 0 && lane < 3) {
        waterBoards[static_cast<std::size_t>(lane)] = true;
    }
    // Set even when the lane is out of range; only the mark needs a valid index.
    isOnWaterBoard = true;
    OnSwitchToWaterBoard();
}

void CharacterRenderingNew::OnGetOffWaterBoard(int lane) {
    if (lane >= 0 && lane < 3) {
        waterBoards[static_cast<std::size_t>(lane)] = false;
    }
    // Cleared before the lists are chosen, because OnSwitchToRunning reads it.
    isOnWaterBoard = false;
    // OnSwitchToWaterBoard does not touch the lists while a board rendering is in use, so an
    // active board returns here with its clips unchanged.
    if (HoverboardActive()) {
        return;
    }
    if (SuperShoesActive()) {
        OnSwitchToSuperShoes();
    } else {
        OnSwitchToRunning();
    }
    OnRun();
}

void CharacterRenderingNew::OnPickedChest() {
    // A jump or fall is not interrupted by the pick-up clip, and neither are modes other than
    // running.
    if (!game || !game->IsInRunningMode() || Jumping() || Falling()) {
        return;
    }
    const std::string pick = GetRandomAnimationName(animations.PICKCHEST);
    const std::string run = animations.Run();
    CrossFade(pick, 0.2f);
    CrossFadeQueued(run, 0.3f);
    if (HoverboardActive() && helmetAnimation) {
        helmetAnimation->crossFade(pick, 0.1f);
        helmetAnimation->crossFadeQueued(run, 0.1f);
    }
}

// The run controller's events.

void CharacterRenderingNew::IsInGame_OnChange(bool inGame) {
    if (!inGame) {
        // Called whether or not a flight was under way. Both calls go through EndOfPowerup, which
        // puts back the lists that fit what is still active.
        FlypackOnStop();
        SpringJumpOnStop();
    }
}

void CharacterRenderingNew::OnStageMenuSequence() {
    if (!characterAnimation) {
        return;
    }
    // Empty until a catch has named its clip, so a run without one has nothing to switch off.
    if (auto* state = caught.empty() ? nullptr : characterAnimation->state(caught)) {
        state->setEnabled(false);
    }
    // The w component comes first in this constructor, so this is the identity and clears any turn
    // left on the model.
    characterAnimation->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
}

void CharacterRenderingNew::OnIntroRun() {
    // Marks from the previous run must be gone before OnSwitchToRunning, which would otherwise
    // choose the water board's run.
    waterBoards = {false, false, false};
    isOnWaterBoard = false;
    if (characterModel) {
        characterModel->transform().setLocalPosition(glm::vec3(0));
    }
    OnSwitchToRunning();
}

void CharacterRenderingNew::HandleOnTurboHeadstart() {
    // Has to come before stopAllRoutines: once RollRoutine is stopped it no longer reports the
    // end, and the character would stay in its roll.
    if (isRolling) {
        EndRollAnim();
    }
    stopAllRoutines();
    // Feeds the tween's progress into the handler that also serves the flypack's own event, so
    // both shape the exhaust in the same way.
    startRoutine(myTweenNew::To(1.0f, [this](float t) { FlypackOnFlyAheadUpdate(t); }));
}

void CharacterRenderingNew::OnGameStart() {
    const std::string run = animations.Run();
    SetSpeed(run, 1);
    CrossFade(run, 0.1f);
}

// The power-ups' events.

void CharacterRenderingNew::OnSwitchToHelmet(engine::GameObject* board) {
    // Comes first because the board's rendering replaces the lists from which the names below are
    // drawn.
    ToggleCustomHelmet(board);
    const std::string getOn = animations.GetOn();
    CrossFade(getOn, 0.1f);
    if (helmetAnimation) {
        helmetAnimation->crossFade(GetHelmetAnimationName(getOn), 0.1f);
    }
    hangtimeAnimation = animations.Hangtime();
    // In the air the runner goes directly to the hang-time, while the board finishes its get-on
    // clip first and has the hang-time queued. No run is queued, since OnLanding does that.
    if (Falling() || Jumping()) {
        CrossFade(hangtimeAnimation, 0.2f);
        if (helmetAnimation) {
            helmetAnimation->crossFadeQueued(GetHelmetAnimationName(hangtimeAnimation), 0.2f);
        }
        return;
    }
    const std::string run = animations.Run();
    CrossFadeQueued(run, 0.2f);
    if (helmetAnimation) {
        helmetAnimation->crossFadeQueued(GetHelmetAnimationName(run), 0.2f);
    }
}

void CharacterRenderingNew::OnRun() {
    // Leaves clips played in the air alone; OnLanding queues the run once the runner is down.
    if (Falling() || Jumping() || !Grounded()) {
        return;
    }
    const std::string run = animations.Run();
    SetSpeed(run, 1);
    CrossFade(run, engine::Animation::kDefaultFade);
    RideCrossFade(run, engine::Animation::kDefaultFade);
}

void CharacterRenderingNew::OnSwitchToRaft(engine::GameObject* raft) {
    // Comes before the draws because the raft's rendering may replace the lists they use.
    ToggleRaft(raft);
    const std::string run = animations.Run();
    CrossFade(animations.GetOn(), 0.2f);
    CrossFadeQueued(run, 0.2f);
    if (raftAnimation) {
        // The raft goes directly to its run, while the runner first plays the get-on clip.
        raftAnimation->crossFade(GetRaftAnimationName(run), 0.2f);
    }
}

// Shared ending of raft, flypack and spring jump. A board that is still active gets its lists back
// and plays its get-on clip, and nothing more is done. Otherwise the lists for shoes or plain
// running are restored first, so that the hang-time or jump that follows is drawn from them and
// not from those of the power-up.
void CharacterRenderingNew::EndOfPowerup(bool thenHangtime) {
    if (HoverboardActive()) {
        OnSwitchToHelmet(currentHelmet.get());
        return;
    }
    if (SuperShoesActive()) {
        OnSwitchToSuperShoes();
    } else {
        OnSwitchToRunning();
    }
    if (thenHangtime) {
        OnHangtime();
    } else {
        OnJump();
    }
}

void CharacterRenderingNew::OnEndRaft() {
    // Leaving a raft ends in a jump, where the flights end in a hang-time.
    EndOfPowerup(false);
}

void CharacterRenderingNew::FlypackOnStop() {
    if (engine::GameObject* particles = FlypackParticles()) {
        // Undoes the stretch added by FlypackOnFlyAheadUpdate, so that the next flight does not
        // begin with it. The value is the scale saved at the last fly-ahead start, or the
        // configured one if there was none.
        particles->transform().setLocalScale(effectInitScale);
        particles->setActive(false);
    }
    if (characterModel) {
        characterModel->ShowFlypack(false);
        if (characterModel->animFlypack) {
            characterModel->animFlypack->stop();
        }
    }
    EndOfPowerup(true);
}

void CharacterRenderingNew::SpringJumpOnFlyAheadStart() {
    if (engine::GameObject* particles = FlypackParticles()) {
        const glm::vec3 euler = particles->transform().eulerAngles();
        // Angles are brought into the range from 0 up to 360 before they are stored, so a reading
        // of -90 is kept as 270.
        effectInitRot = {degrees360(euler.x), degrees360(euler.y), degrees360(euler.z)};
        effectInitScale = particles->transform().localScale();
    }
}

void CharacterRenderingNew::FlypackOnFlyAheadUpdate(float ratio) {
    engine::GameObject* particles = FlypackParticles();
    if (!particles) {
        return;
    }
    // The curve's value is held between 0 and 1. At 0.5 the x angle drops by half a degree and the
    // z scale grows by 1. Each call starts from the saved rotation and scale, so the changes do
    // not add up over repeated calls.
    const float a = std::clamp(jetpackParticleOffsetCurve.evaluate(ratio), 0.0f, 1.0f);
    particles->transform().setRotation(
        engine::Transform::euler({effectInitRot.x - a, effectInitRot.y, effectInitRot.z}));
    particles->transform().setLocalScale({effectInitScale.x, effectInitScale.y, effectInitScale.z + 2 * a});
}

void CharacterRenderingNew::FlypackOnFlyAheadEnd() {
    if (characterRenderingEffects) {
        characterRenderingEffects->SetIngParticlesActive();
    }
}

void CharacterRenderingNew::OnHidTurboHeadstartButtons() {
    if (characterRenderingEffects) {
        characterRenderingEffects->SetEndParticlesActive();
    }
}

void CharacterRenderingNew::SuperShoesOnStop() {
    // The same test as in OnSwitchToSuperShoes: a board keeps its own lists through the shoes'
    // start and stop, so only a runner without one has something to undo.
    if (!helmetRendering) {
        OnSwitchToRunning();
        OnRun();
    }
}

void CharacterRenderingNew::SpringJumpOnStart() {
    OnSwitchToPogostickJump();
}

void CharacterRenderingNew::SpringJumpOnHangtime() {
    // Drawn from the list that OnSwitchToPogostickJump put in place when the jump began.
    CrossFade(animations.Hangtime(), 0.2f);
}

void CharacterRenderingNew::SpringJumpOnStop() {
    EndOfPowerup(true);
}

// Queues no run behind the fast one; OnSpeedupStop makes the way back, drawing from the RUN list
// in force by then.
void CharacterRenderingNew::OnSpeedupStart() {
    if (characterRenderingEffects) {
        characterRenderingEffects->SetSpeedupActive();
    }
    const std::string name = animations.SuperRun();
    CrossFade(name, 0.1f);
    if (HoverboardActive() && helmetAnimation) {
        helmetAnimation->crossFade(GetHelmetAnimationName(name), 0.1f);
    }
}

void CharacterRenderingNew::OnSpeedupStop() {
    if (characterRenderingEffects) {
        characterRenderingEffects->SetSpeedupDeactive();
    }
    const std::string name = animations.Run();
    CrossFade(name, 0.2f);
    if (HoverboardActive() && helmetAnimation) {
        helmetAnimation->crossFade(GetHelmetAnimationName(name), 0.2f);
    }
}

void CharacterRenderingNew::WallWalkingOnJumpAheadStart(Direction dir) {
    const bool right = dir == Direction::Right;
    // Both names are drawn before anything plays, so that runner and board receive the same start
    // clip and the same loop.
    const std::string start =
        GetRandomAnimationName(right ? animations.START_WALLRUN_RIGHT : animations.START_WALLRUN_LEFT);
    const std::string loop =
        GetRandomAnimationName(right ? animations.WALLRUN_RIGHT : animations.WALLRUN_LEFT);
    CrossFade(start, 0.1f);
    CrossFadeQueued(loop, 0.1f);
    if (HoverboardActive() && helmetAnimation) {
        helmetAnimation->crossFade(start, 0.1f);
        helmetAnimation->crossFadeQueued(loop, 0.1f);
    }
}

// Nothing needs to change here, because the loop was already queued by WallWalkingOnJumpAheadStart
// and OnLeaveWallRun plays the end clip.
void CharacterRenderingNew::WallWalkingOnJumpAheadEnd(Direction /*dir*/) {}

void CharacterRenderingNew::OnLeaveWallRun(Direction dir) {
    const std::string end = GetRandomAnimationName(dir == Direction::Right ? animations.END_WALLRUN_RIGHT
                                                                           : animations.END_WALLRUN_LEFT);
    // Nothing is queued behind the end clip; the run comes back through other handlers, such as
    // OnLanding.
    CrossFade(end, 0.1f);
    if (HoverboardActive() && helmetAnimation) {
        helmetAnimation->crossFade(end, 0.1f);
    }
}

// The guard's and the revive's events.

void CharacterRenderingNew::OnCatchPlayer(const std::string& clipName, float catchUpTime,
                                          float /*waitTimeBeforeScreen*/) {
    // Kept in a member because OnStageMenuSequence and OnRevive need the name later to switch this
    // state off.
    caught = clipName;
    startRoutine(CaughtRoutine(catchUpTime));
}

engine::Routine CharacterRenderingNew::CaughtRoutine(float delay) {
    // The death state holds its revive offer back until the catch has played.
    DieNew::IsCatchByBoss = true;
    // Local copies of the animation and the name let the fade below go on with the same clip even
    // if another catch changes the member meanwhile.
    engine::Ref<engine::Animation> animation = characterAnimation;
    const std::string name = caught;
    auto* state = animation ? animation->state(name) : nullptr;
    if (!state) {
        co_return;
    }
    state->wrapMode = engine::WrapMode::Once;
    // The state is enabled with no weight, so the catch does not show during the delay. The tween
    // then raises the weight to 1 within 0.2 seconds.
    state->weight = 0;
    state->setNormalizedTime(0);
    state->setEnabled(true);
    co_await engine::seconds(delay);
    myTweenNew::Callback fadeIn = [animation, name](float t) {
        // Looked up again by name at each step, so the fade stops having an effect if the
        // animation or its state is gone.
        if (auto* s = animation ? animation->state(name) : nullptr) {
            s->weight = std::clamp(t, 0.0f, 1.0f);
        }
    };
    co_await myTweenNew::To(0.2f, std::move(fadeIn));
}

void CharacterRenderingNew::OnRevive() {
    // Comes first so that neither the pull from HitByTrainRoutine nor the fade from CaughtRoutine
    // goes on acting on the revived runner.
    stopAllRoutines();
    // The lane marks belong to the place of the crash, so the revived runner starts without them.
    waterBoards = {false, false, false};
    isOnWaterBoard = false;
    if (auto* state = characterAnimation && !caught.empty() ? characterAnimation->state(caught) : nullptr) {
        state->setEnabled(false);
    }
    OnJump();
    // The magnet can still be active after a revive, in which case its holding clip is enabled and
    // started again once the jump has been set off.
    if (CoinMagnetActive() && characterAnimation) {
        if (auto* state = characterAnimation->state("hold_magnet")) {
            state->setEnabled(true);
            characterAnimation->play("hold_magnet");
        }
    }
}
