#include "game/run/RunBot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/LayersNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/WallNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(RunBot);

namespace {
engine::Ref<RunBot>& instanceSlot() {
    static engine::Ref<RunBot> instance;
    return instance;
}

constexpr float kGroundRay = 0.5f;
constexpr float kLowRay = 2.0f;
constexpr float kHighRay = 11.0f;
// Above a car, below a bus: what this ray misses can be jumped.
constexpr float kTopRay = 18.0f;
constexpr float kLaneWidth = 20.0f;
// The stretch of a lane, from behind the runner to ahead of it, that must be clear before
// changing into it: the side of a bus or a train beside the runner blocks the change.
constexpr float kBesideBehind = 20.0f;
constexpr float kBesideAhead = 50.0f;

std::uint32_t obstacleMask() {
    const int layer = engine::Layers::nameToLayer("Obstacle");
    return layer >= 0 && layer < 32 ? (1u << layer) : engine::Physics::kAllLayers;
}

// Looks straight down onto the lane at a few points: a ray that starts inside a bus
// would not see it, one from above always does.
bool blockedBeside(float x, float z) {
    for (float dz = -kBesideBehind; dz <= kBesideAhead; dz += 2) {
        if (engine::Physics::raycast({x, 60, z + dz}, {0, -1, 0}, 59, obstacleMask(), false)) {
            return true;
        }
    }
    return false;
}

float distanceTo(float x, float y, float z, float range, bool triggers) {
    auto hit = engine::Physics::raycast({x, y, z}, {0, 0, 1}, range, obstacleMask(), triggers);
    return hit ? hit->distance : 1e9f;
}
} // namespace

RunBot* RunBot::Instance() {
    return instanceSlot().get();
}

void RunBot::Configure(const RunBotOptions& options) {
    options_ = options;
    random_ = std::make_unique<engine::SeededRandom>(static_cast<int>(options.seed & 0x7fffffff));
    screens_ = std::make_unique<RunBotScreens>(*random_);
    instanceSlot() = this;
}

void RunBot::onDestroy() {
    if (GameNew* game = bound_.get()) {
        game->OnCharacterStumble.unsubscribe(stumbleHandle_);
        game->OnGameEnded.unsubscribe(endHandle_);
        game->OnMenuScreenShown.unsubscribe(menuHandle_);
    }
    if (instanceSlot().get() == this) {
        instanceSlot().reset();
    }
}

void RunBot::bind(GameNew& game) {
    bound_ = &game;
    stumbleHandle_ = game.OnCharacterStumble.subscribe([this](const std::string&) { ++stumbles_; });
    endHandle_ = game.OnGameEnded.subscribe([this] { ++deaths_; });
    menuHandle_ = game.OnMenuScreenShown.subscribe([this] { menuShown_ = true; });
    // Joining a game that already sits in its menu (after the loading sequence) counts
    // as having seen the menu.
    menuShown_ = menuShown_ || (!game.CurrentState() && game.IsInTopMenu.Value());
}

RunBot::LaneView RunBot::Look(float x, float z, float range) {
    LaneView view;
    // Start just beyond the runner's own capsule so it is not what the ray finds.
    view.low = distanceTo(x, kLowRay, z + 4, range, false);
    view.high = distanceTo(x, kHighRay, z + 4, range, false);
    view.top = distanceTo(x, kTopRay, z + 4, range, false);
    // Water and flower beds are triggers lying on the ground.
    view.ground = distanceTo(x, kGroundRay, z + 4, range, true);
    return view;
}

int RunBot::chooseLane(int lane, float x, float z, float range) {
    int best = lane;
    float bestFree = -1;
    for (int step : {-1, 1}) {
        const int candidate = lane + step;
        if (candidate < 0 || candidate > 2) {
            continue;
        }
        const float candidateX = x + static_cast<float>(step) * kLaneWidth;
        if (blockedBeside(candidateX, z)) {
            continue;
        }
        const LaneView view = Look(candidateX, z, range * 2);
        const bool wall = view.low < 1e8f && view.high < 1e8f && std::abs(view.low - view.high) < 5;
        const float free = wall ? view.nearest() : range * 2 + view.nearest() * 0.001f;
        // Ties go either way, as a player's would; the seed decides.
        const float jitter = static_cast<float>(random_->nextDouble());
        if (free + jitter > bestFree) {
            bestFree = free + jitter;
            best = candidate;
        }
    }
    return best;
}

void RunBot::decide(GameNew& game) {
    auto& input = *engine::InputSystem::current();
    if (cooldownFrames_ > 0) {
        --cooldownFrames_;
        return;
    }
    if (!input.idle()) {
        return;
    }
    // Up to some eighty casts that change nothing in the world: the colliders' sizes are
    // compared once for all of them.
    engine::PhysicsWorld::instance().castBurst([&] { react(game, input); });
}

// A wall beside the runner's lane is taken whenever it can be: running along it carries
// the runner over whatever stands in the lane meanwhile.
bool RunBot::runAlongWall(engine::InputSystem& input) {
    CharacterNew* runner = CharacterNew::Instance();
    if (!runner) {
        return false;
    }
    for (WallNew::SwipeDir side : {WallNew::SwipeDir::Left, WallNew::SwipeDir::Right}) {
        if (runner->CanWallWithSwipeDir(static_cast<int>(side))) {
            input.synthetic().swipe(side == WallNew::SwipeDir::Left ? engine::SwipeDirection::Left
                                                                    : engine::SwipeDirection::Right);
            cooldownFrames_ = 6;
            return true;
        }
    }
    return false;
}

void RunBot::react(GameNew& game, engine::InputSystem& input) {
    if (game.IsInRunningMode() && runAlongWall(input)) {
        return;
    }
    const glm::vec3 p = game.RunnerPosition();
    const float speed = std::max(game.currentSpeed, 1.0f);
    const float range = speed * options_.lookAheadSeconds;
    // Lanes are measured from the runner: the cities stand side by side in x.
    const float x = p.x + static_cast<float>(intendedLane_ - game.RunnerLane()) * kLaneWidth;
    const LaneView view = Look(x, p.z, range);
    const bool lowHit = view.low < range;
    const bool highHit = view.high < range;
    if (lowHit && highHit) {
        const int lane = chooseLane(intendedLane_, x, p.z, range);
        if (lane != intendedLane_) {
            input.synthetic().swipe(lane < intendedLane_ ? engine::SwipeDirection::Left
                                                         : engine::SwipeDirection::Right);
            intendedLane_ = lane;
            cooldownFrames_ = 2;
            return;
        }
        // Boxed in: what is low enough is jumped at the last moment.
        if (view.top > view.nearest() + 10 && view.nearest() < speed * 0.4f) {
            input.synthetic().swipe(engine::SwipeDirection::Up);
            cooldownFrames_ = 6 + random_->next(3);
        }
        return;
    }
    if (std::min(view.low, view.ground) < speed * 0.4f) {
        input.synthetic().swipe(engine::SwipeDirection::Up);
        cooldownFrames_ = 6 + random_->next(3);
        return;
    }
    if (highHit && view.high < speed * 0.4f) {
        input.synthetic().swipe(engine::SwipeDirection::Down);
        cooldownFrames_ = 6 + random_->next(3);
    }
}

bool RunBot::playScreens(GameNew& game, bool anotherRun) {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    engine::InputSystem* input = engine::InputSystem::current();
    if (!controller || !input || !screens_) {
        return false;
    }
    const RunBotScreens::Outcome outcome = screens_->Step(game, *controller, *input, anotherRun);
    if (outcome.startedRun) {
        ++runs_;
        menuShown_ = false;
        intendedLane_ = 1;
    }
    return outcome.busy;
}

void RunBot::update() {
    GameNew* game = GameNew::Instance();
    if (!game) {
        return;
    }
    if (bound_.get() != game) {
        bind(*game);
    }
    const bool anotherRun = runs_ == 0 || options_.restartAfterDeath;
    if (playScreens(*game, anotherRun)) {
        return;
    }
    const bool inMenu = !game->CurrentState() && game->IsInTopMenu.Value();
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    const bool menuScreen = controller && controller->GetTopScreenName() == UIScreenControllerNew::kFrontUI;
    if (inMenu && menuShown_ && anotherRun && !menuScreen) {
        ++runs_;
        menuShown_ = false;
        intendedLane_ = 1;
        screens_->RunStarted();
        game->StartGame();
        return;
    }
    if (!game->IsInRunningMode()) {
        return;
    }
    // The tutorial's return to a check point puts the runner back in its start lane.
    if (game->GoingBackToCheckpoint()) {
        intendedLane_ = game->RunnerLane();
        return;
    }
    if (game->IsIntroEnd) {
        decide(*game);
    }
}

void installRunBot(engine::Engine& engine, const RunBotOptions& options) {
    engine::Random::seed(options.seed);
    if (!engine.system<engine::InputSystem>()) {
        engine.addSystem<engine::InputSystem>();
    }
    if (!engine.system<engine::PhysicsSystem>()) {
        engine.addSystem<engine::PhysicsSystem>();
    }
    engine::Layers::loadProjectLayers();
    LayersNew::Init();
    if (!engine.findObjectOfType<GameNew>(true) && !engine.loadScene(options.scene)) {
        engine::Log::error("Run bot: the scene '" + options.scene + "' could not be loaded.");
    }
    auto& host = engine.createObject("RunBot");
    engine.dontDestroyOnLoad(host);
    host.setHidden(true);
    host.addComponent<RunBot>().Configure(options);
}
