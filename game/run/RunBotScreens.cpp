/*
 * Steers the bot through menus and popups by tapping their buttons as a player would. Step() runs
 * once per update: it picks the top popup or screen, lets a newly shown one settle, has choose()
 * decide between the main and the back button, and taps through the synthetic input. The in-game
 * screen is handled apart, by inRun(), which leaves the bot free to play and pauses the run once.
 * RunStarted() resets the per-run state and must be called for each new run, including one started
 * without the front screen.
 */
#include "game/run/RunBotScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UISystem.h"
#include "game/run/GameNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <array>
#include <string_view>

namespace {
// Frames a screen is left to come in before the bot touches it (its enter animation,
// and the moment a player takes to read it); a button that did nothing is tried again
// after as long.
constexpr int kSettleFrames = 45;
// Popups the bot turns down with their back button: spending it has not planned.
constexpr std::array<std::string_view, 4> kDeclined{"NotEnoughCurencyPopup", "NoNetworkPopup", "BuyPopup",
                                                    "ComfirmPopup"};
// Screens the bot leaves with their back button.
constexpr std::array<std::string_view, 3> kLeft{"CoinsUI_shop", "UpgradesUI_shop", "PauseUI"};
constexpr std::string_view kSaveMe = "SaveMePopup";

bool listed(std::string_view name, const auto& list) {
    for (std::string_view entry : list) {
        if (entry == name) {
            return true;
        }
    }
    return false;
}

// Walks up from the hit object, so a hit on a button's label or icon counts as a hit on the
// button. A null hit gives false.
bool isWithin(const engine::GameObject* hit, const engine::GameObject& target) {
    for (; hit; hit = hit->parent()) {
        if (hit == &target) {
            return true;
        }
    }
    return false;
}
} // namespace

bool RunBotScreens::TouchPoint(const engine::GameObject& target, float& x, float& y) {
    if (!target.activeInHierarchy()) {
        return false;
    }
    const glm::vec3 world = target.transform().position();
    // UI positions are measured from the middle of the screen and touches from its corner: on a
    // screen 1080 wide, a button at x = -200 is touched at 340.
    x = world.x + static_cast<float>(engine::Screen::width()) * 0.5f;
    y = world.y + static_cast<float>(engine::Screen::height()) * 0.5f;
    engine::UISystem* ui = engine::Engine::current().system<engine::UISystem>();
    // The UI ray must land on the target itself or on a child, so a button covered by something
    // else is not tapped.
    return ui && isWithin(ui->raycast({x, y}), target);
}

void RunBotScreens::RunStarted() {
    revived_ = false;
    paused_ = false;
    runFrames_ = 0;
    // Some time into the run, as a player reaching for the pause button would.
    pauseAtFrame_ = 300 + random_.next(600);
}

bool RunBotScreens::tap(engine::GameObject* button, engine::InputSystem& input) {
    float x = 0;
    float y = 0;
    // Waits for the previous gesture to finish, so that two never overlap.
    if (!button || !TouchPoint(*button, x, y) || !input.idle()) {
        return false;
    }
    input.synthetic().tap({x, y});
    return true;
}

RunBotScreens::Choice RunBotScreens::choose(const std::string& name, GameNew& game, bool anotherRun) {
    if (name == kSaveMe) {
        // The offer is accepted once per run and turned down after that, which lets the run end.
        return revived_ ? Choice::Back : Choice::Main;
    }
    if (name == UIScreenControllerNew::kFrontUI) {
        const bool inMenu = !game.CurrentState() && game.IsInTopMenu.Value();
        // Without another run to start, the front screen is left alone.
        return inMenu && anotherRun ? Choice::Main : Choice::None;
    }
    if (listed(name, kDeclined) || listed(name, kLeft)) {
        return Choice::Back;
    }
    // Any other screen is moved along with its main button.
    return Choice::Main;
}

void RunBotScreens::inRun(GameNew& game, UIBaseScreenNew& ingame, engine::InputSystem& input) {
    if (!game.IsInRunningMode() || !game.IsIntroEnd || paused_) {
        return;
    }
    // The counter advances only on frames that are really run. Once the chosen frame is reached,
    // the tap is tried on every such frame until it goes through, and paused_ then prevents a
    // second pause.
    if (++runFrames_ >= pauseAtFrame_ && tap(ingame.backButton.get(), input)) {
        paused_ = true;
    }
}

RunBotScreens::Outcome RunBotScreens::Step(GameNew& game, UIScreenControllerNew& controller,
                                           engine::InputSystem& input, bool anotherRun) {
    // A popup lies over the screen, so it is dealt with first.
    UIBaseScreenNew* target = controller.isShowingPopup()
                                  ? controller.GetTopPopup()
                                  : controller.GetScreenFromCache(controller.GetTopScreenName());
    if (!target || !target->isActive) {
        return {};
    }
    const std::string& name = target->screenName;
    if (name == UIScreenControllerNew::kIngameUI) {
        // Recorded here too, so that a screen which comes back after play, such as a second pause,
        // counts as new and settles again.
        shown_ = name;
        inRun(game, *target, input);
        return {};
    }
    if (name != shown_) {
        shown_ = name;
        settleFrames_ = kSettleFrames;
    }
    // From here on the screen holds the bot, even while it only waits.
    Outcome outcome{true, false};
    // The wait starts at 45 on the screen's first step, which already counts one off; the first
    // tap can come on the 46th step.
    if (settleFrames_ > 0) {
        --settleFrames_;
        return outcome;
    }
    const Choice choice = choose(name, game, anotherRun);
    // Returns without a new wait, so the choice is made afresh on the next step.
    if (choice == Choice::None) {
        return outcome;
    }
    engine::GameObject* first = choice == Choice::Main ? target->mainButton.get() : target->backButton.get();
    engine::GameObject* second = choice == Choice::Main ? target->backButton.get() : target->mainButton.get();
    // The other button is the fallback when the preferred one is absent, hidden or covered.
    if (tap(first, input) || tap(second, input)) {
        if (name == kSaveMe && choice == Choice::Main) {
            revived_ = true;
        }
        if (name == UIScreenControllerNew::kFrontUI) {
            // Resets the per-run state at the tap; the caller counts the run from startedRun.
            RunStarted();
            outcome.startedRun = true;
        }
    }
    settleFrames_ = kSettleFrames;
    return outcome;
}
