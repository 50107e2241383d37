/*
 * Draws a weighted prize, pays it, turns the wheel to that prize's segment and then announces it.
 * OnStartRoll draws and pays up front, GoTo gives spin_ the distance, and update steps it until
 * finishSpin; the announcement's callback then frees the popup for another spin or marks it to
 * close. Segment sizes come from rewardDisplayWeights and the odds from each prize's probability,
 * so the two are independent.
 */
#include "game/screens/WheelSurfPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/LanguageKey.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/SatIntNew.h"
#include "game/core/Strings.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/progression/LotteryButtonHelpNew.h"
#include "game/progression/RewardUINew.h"
#include "game/progression/SpriteAtlasPickNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/GameStatsNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

ENGINE_REGISTER_COMPONENT(WheelSurfPopupNew);

// Shared by all instances and read at Show to choose the prize set, so it has to be set before the
// popup is shown.
WheelSurfPopupBase::ScreenUINew WheelSurfPopupBase::screenUI = WheelSurfPopupBase::ScreenUINew::FrontUI;

namespace {
// Where the prize icons are looked up, in order.
const std::vector<std::string> kIconAtlases{"Lottery", "Main", "Props"};

// Into [0, 360).
double wrap360(double angle) {
    // fmod keeps the sign of the angle: -30 stays -30 and is lifted to 330.
    double a = std::fmod(angle, 360.0);
    return a < 0 ? a + 360.0 : a;
}

std::vector<float> weightsOf(const std::vector<WheelRewardNew>& items) {
    std::vector<float> weights;
    weights.reserve(items.size());
    for (const auto& item : items) {
        weights.push_back(item.probability);
    }
    return weights;
}

// A weight that cannot be drawn (negative, not a number, infinite) counts as none.
double usableWeight(float w) {
    return std::isfinite(w) && w > 0 ? static_cast<double>(w) : 0.0;
}

// Adds the widths ahead of the index, taking negative ones as 0. Widths 10, 20, 30 give 30 for
// index 2; an index at or past the end gives the full sum, which is how Init gets total.
std::int64_t unitsBefore(const std::vector<int>& widths, std::size_t index) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < index && i < widths.size(); ++i) {
        sum += std::max(widths[i], 0);
    }
    return sum;
}

void setZ(const engine::Ref<engine::GameObject>& object, double degrees) {
    if (object) {
        object->transform().setLocalEulerAngles({0, 0, static_cast<float>(degrees)});
    }
}
} // namespace

void WheelSurfPopupBase::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("titleLbl", titleLbl);
    v("freeSpinLbl", freeSpinLbl);
    v("spinLbl", spinLbl);
    v("needKeys", needKeys);
    v("luckySpr", luckySpr);
    v("coinLabel", coinLabel);
    v("mask", mask);
    v("pointer", pointer);
    v("wheel", wheel);
    v("willInitUI", willInitUI);
    v("rewardDisplayWeights", rewardDisplayWeights);
    v("bestGameoverRewards", bestGameoverRewards);
    v("rewardItems_FrontUI", rewardItems_FrontUI);
    v("rewardItems_GameOverUI", rewardItems_GameOverUI);
    v("buttonHelp", buttonHelp);
    v("isClockWise", isClockWise);
    v("rewardUIs", rewardUIs);
    v("dec", dec);
    v("acc", acc);
    v("targetAngel", targetAngel);
    v("targetVelocity", targetVelocity);
    v("pointerFrequency", pointerFrequency);
    v("pointerTargetAngel", pointerTargetAngel);
}

void WheelSurfPopupNew::Init() {
    UIBaseScreenNew::Init();
    // Keeps a repeated Init from subscribing to the spin button again.
    if (inited_) {
        return;
    }
    inited_ = true;
    if (buttonHelp) {
        engine::Ref<WheelSurfPopupNew> me(this);
        spinClick_ =
            engine::Subscription(buttonHelp->OnButtonClick, buttonHelp->OnButtonClick.subscribe([me] {
                if (me) {
                    me->OnStartRoll();
                }
            }));
    }
    // Serves the first drawing only: the matching probability list is set by selectPrizeSet, so
    // Show has to run before a spin can use the weights.
    rewardItems_Selected = rewardItems_FrontUI;
    std::int64_t units = unitsBefore(rewardDisplayWeights, rewardDisplayWeights.size());
    total = SatIntNew::narrow(units);
    probability_FrontUI = weightsOf(rewardItems_FrontUI);
    probability_GameOverUI = weightsOf(rewardItems_GameOverUI);
    // One rise and one fall of the pointer take two of these, so pointerFrequency full swings fit
    // in a turn: 12 gives 15 degrees each way.
    pointerDeltaAngel = pointerFrequency > 0 ? 180.0f / static_cast<float>(pointerFrequency) : 0.0f;
    if (rewardItems_FrontUI.empty() || total <= 0) {
        engine::Log::error("WheelSurfPopupNew: the wheel has no prizes or no segment sizes");
    }
    RefreshUI();
}

void WheelSurfPopupNew::Show() {
    UIBaseScreenNew::Show();
    setMask(false);
    UpdateCoinUI();
    // Has to precede RefreshUI, which draws whatever set is selected.
    selectPrizeSet();
    RefreshUI();
    RefreshLabel();
    UpdateButton();
}

// Prizes and weights change together, because the index drawn from one is used to look up the
// other.
void WheelSurfPopupNew::selectPrizeSet() {
    const bool gameOver = screenUI == ScreenUINew::GameOverUI;
    rewardItems_Selected = gameOver ? rewardItems_GameOverUI : rewardItems_FrontUI;
    probability = gameOver ? probability_GameOverUI : probability_FrontUI;
}

void WheelSurfPopupNew::Hide() {
    // Back to the default, so a later opening that sets nothing gets the front prizes.
    screenUI = ScreenUINew::FrontUI;
    UIBaseScreenNew::Hide();
}

void WheelSurfPopupNew::GainFocus() {
    UIBaseScreenNew::GainFocus();
    UpdateCoinUI();
}

// During a spin the base handler is not reached and the answer is false; OnBackKey does the same.
bool WheelSurfPopupNew::OnMainKey() {
    return !Spinning() && UIBaseScreenNew::OnMainKey();
}

bool WheelSurfPopupNew::OnBackKey() {
    return !Spinning() && UIBaseScreenNew::OnBackKey();
}

void WheelSurfPopupNew::UpdateCoinUI() {
    if (coinLabel) {
        coinLabel->setText(std::to_string(PlayerInfoNew::Instance().amountOfCoins()));
    }
}

void WheelSurfPopupNew::RefreshUI() {
    if (!willInitUI) {
        return;
    }
    // Slots without a prize, and prizes without a slot, are left alone.
    const std::size_t n = std::min(rewardUIs.size(), rewardItems_Selected.size());
    for (std::size_t i = 0; i < n; ++i) {
        RewardUINew* ui = rewardUIs[i].get();
        if (!ui) {
            continue;
        }
        const WheelRewardNew& item = rewardItems_Selected[i];
        if (ui->icon) {
            SpriteAtlasPickNew::Apply(*ui->icon, kIconAtlases, item.icon);
        }
        if (ui->count) {
            ui->count->setText("X" + std::to_string(item.count));
        }
    }
}

void WheelSurfPopupNew::RefreshLabel() {
    if (titleLbl) {
        titleLbl->setText(Strings::Get(LanguageKey::UI_POPUP_LOTTERY_TITLE));
    }
    if (freeSpinLbl) {
        freeSpinLbl->setText(Strings::Get(LanguageKey::UI_POPUP_LOTTERY_BUTTON_SPIN_FREE));
    }
    if (spinLbl) {
        spinLbl->setText(Strings::Get(LanguageKey::UI_POPUP_LOTTERY_BUTTON_SPIN_NORMAL));
    }
    if (luckySpr) {
        const std::string sprite = Strings::Get(LanguageKey::ATLAS_UI_LOTTERY_LUCK_SPRITE);
        if (!sprite.empty()) {
            luckySpr->setSpriteName(sprite);
        }
    }
}

void WheelSurfPopupNew::UpdateButton() {
    if (buttonHelp) {
        buttonHelp->Reload(screenUI == ScreenUINew::GameOverUI);
    }
}

void WheelSurfPopupNew::OnStartRoll() {
    UpdateCoinUI();
    auto& stats = GameStatsNew::Instance();
    // Counted for every spin, wherever the popup was opened, and before the empty check;
    // afterAnnounce reads it for the game-over case.
    stats.gameOverPlayLotteryCount(SatIntNew::add(stats.gameOverPlayLotteryCount(), 1));
    if (rewardItems_Selected.empty()) {
        engine::Log::error("WheelSurfPopupNew: a spin with no prizes on the wheel");
        return;
    }
    setMask(true);
    spinCount_ = SatIntNew::add(spinCount_, 1);
    currentId = Get(probability);
    if (currentId < 0 || static_cast<std::size_t>(currentId) >= rewardItems_Selected.size()) {
        currentId = 0; // a weight table longer than the prize set
    }
    // The prize is in the profile before the wheel turns: leaving mid-spin loses nothing.
    PayReward(rewardItems_Selected[static_cast<std::size_t>(currentId)]);
    UpdateCoinUI();
    if (AudioPlayerNew* audio = AudioPlayerNew::Instance()) {
        audio->PlaySound(kSpinSound, true);
    }
    GoTo(currentId);
}

void WheelSurfPopupNew::PayReward(const WheelRewardNew& prize) {
    auto& profile = PlayerInfoNew::Instance();
    // A negative count is paid as 0 rather than taken from the profile.
    const int count = std::max(prize.count, 0);
    using W = WheelRewardNew::Type;
    switch (prize.type) {
    case W::CoinNew:
        profile.AddCoins(count);
        TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::EarnCoin, count, -1);
        break;
    case W::Key:
        profile.AddKeys(count);
        break;
    case W::Scorebooster:
        profile.IncreaseUpgradeAmount(PropTypeNew::scorebooster, count);
        break;
    case W::Headstart:
        profile.IncreaseUpgradeAmount(PropTypeNew::headstart2000, count);
        break;
    default:
        break; // the character tokens pay nothing here
    }
}

// Draws a whole number up to the sum of the usable weights and returns the first segment whose
// running sum reaches it. With weights 10, 30, 60 a draw of 25 passes 10 and stops at 40, giving
// index 1.
int WheelSurfPopupNew::Get(const std::vector<float>& weights) {
    if (weights.empty()) {
        return 0;
    }
    double sum = 0;
    for (float w : weights) {
        sum += usableWeight(w);
    }
    if (sum <= 0) {
        // No weight to draw by: every segment is as likely, rather than the first always.
        engine::Log::error("WheelSurfPopupNew: the prize weights add up to nothing");
        // The cap keeps the list size within int for the cast.
        return engine::Random::range(0, static_cast<int>(std::min<std::size_t>(weights.size(), 1 << 20)));
    }
    // Held one below the int maximum so that cut + 1 cannot overflow.
    const int cut =
        static_cast<int>(std::min(std::trunc(sum), static_cast<double>(std::numeric_limits<int>::max() - 1)));
    const int a = engine::Random::range(0, cut + 1);
    double cumulative = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const double w = usableWeight(weights[i]);
        cumulative += w;
        // Without the w > 0 test, a draw of 0 would pick a leading segment of no weight, since 0
        // >= 0.
        if (w > 0 && cumulative >= a) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Turns units into degrees: with widths 10, 20, 30 the total is 60, and index 2 starts at 30 * 360
// / 60 = 180.
float WheelSurfPopupNew::SegmentStart(int index) const {
    if (total <= 0 || index < 0) {
        return 0;
    }
    return static_cast<float>(
        static_cast<double>(unitsBefore(rewardDisplayWeights, static_cast<std::size_t>(index))) * 360.0 /
        total);
}

float WheelSurfPopupNew::SegmentWidth(int index) const {
    if (total <= 0 || index < 0 || static_cast<std::size_t>(index) >= rewardDisplayWeights.size()) {
        return 0;
    }
    return static_cast<float>(std::max(rewardDisplayWeights[static_cast<std::size_t>(index)], 0) * 360.0 /
                              total);
}

// Picks a resting unit inside the segment, turns it into the angle x, and works out how far the
// wheel must travel to rest there. targetAngel is rounded up to whole turns, at least one, which
// keeps the travel from going negative: 1000 becomes 1080.
void WheelSurfPopupNew::GoTo(int index) {
    double x = 0;
    if (total > 0 && index >= 0) {
        const std::int64_t start = unitsBefore(rewardDisplayWeights, static_cast<std::size_t>(index));
        const std::int64_t width = static_cast<std::size_t>(index) < rewardDisplayWeights.size()
                                       ? std::max(rewardDisplayWeights[static_cast<std::size_t>(index)], 0)
                                       : 0;
        // Two units kept clear at each edge, so the pointer never rests on a border.
        const int lo = SatIntNew::narrow(start + 2), hi = SatIntNew::narrow(start + width - 2);
        // A segment of four units or fewer has no room between the margins, so its middle is used.
        // Start 10 and width 20 give the bounds 12 and 28.
        const int u = hi > lo ? engine::Random::range(lo, hi) : SatIntNew::narrow(start + width / 2);
        x = static_cast<double>(u) * 360.0 / total;
    }
    // Whole turns only, so the travel ends where the drawn unit sits under the pointer.
    const double turns = std::max(360.0, std::ceil(static_cast<double>(targetAngel) / 360.0) * 360.0);
    const double now = wrap360(WheelAngle());
    // Measured from where the wheel rests now, so a second spin lands as true as the first
    // whichever way the wheel turns.
    const double travel = isClockWise ? turns - x + now : turns + x - now;
    wheelStart_ = static_cast<float>(now);
    // With x = 120, turns = 1080 and now = 30, the clockwise travel is 990 and the target -960,
    // which wraps to 120; the other way travels 1170 to 1200, also 120.
    wheelTarget_ = static_cast<float>(isClockWise ? now - travel : now + travel);
    setZ(wheel, now);
    spin_.Start(travel, targetVelocity, acc, dec);
}

// With no wheel object the angle reads 0, and the spin still runs through to its announcement.
float WheelSurfPopupNew::WheelAngle() const {
    return wheel ? wheel->transform().localEulerAngles().z : 0.0f;
}

// Gives the pointer's height on the tooth under this angle, from 0 to pointerDeltaAngel. With
// 15-degree teeth, angle 10 lies on the rising first tooth and gives 10; angle 20 lies on the
// falling second and gives 30 - 20 = 10.
float WheelSurfPopupNew::ClampAngel(float angle) const {
    if (pointerFrequency <= 0 || !(pointerDeltaAngel > 0) || !std::isfinite(angle)) {
        return 0;
    }
    const double a = wrap360(static_cast<double>(angle) + 360.0);
    const double delta = pointerDeltaAngel;
    // A triangle wave: up over an odd tooth, down over the even one after it.
    const double tooth = std::ceil(a / delta);
    // An angle of exactly 0 yields tooth 0; the upper bound catches rounding past the last tooth.
    if (tooth < 1 || tooth > 2.0 * pointerFrequency) {
        return 0;
    }
    const bool rising = std::fmod(tooth, 2.0) == 1.0;
    return static_cast<float>(rising ? a - (tooth - 1) * delta : tooth * delta - a);
}

void WheelSurfPopupNew::update() {
    if (spin_.Running()) {
        stepWheel(engine::Time::deltaTime());
    }
    auto* ui = UIScreenControllerNew::Instance();
    // ClosePopup names no popup, so the call waits until the announcement is out of the queue;
    // otherwise it could take the announcement down instead of the wheel.
    if (closePending_ && ui && !ui->IsPopupAlreadyQueued(FreeRewardManagerNew::kPopup)) {
        closePending_ = false;
        ui->ClosePopup();
    }
}

void WheelSurfPopupNew::stepWheel(float dt) {
    spin_.Step(dt);
    // The landing step is not drawn from the travelled distance: finishSpin sets the stored target
    // angle directly.
    if (!spin_.Running()) {
        finishSpin();
        return;
    }
    // The angle is rebuilt from the start and the total distance each frame, so rounding in the
    // object's stored rotation does not add up.
    const double travelled = spin_.Travelled();
    const double angle = isClockWise ? wheelStart_ - travelled : wheelStart_ + travelled;
    setZ(wheel, angle);
    // Stands in for a zero or negative velocity, which would spoil the division below. The swing
    // shrinks with speed: at half speed and halfway up a tooth it is a quarter of
    // pointerTargetAngel.
    const double cruise = targetVelocity > 0 ? targetVelocity : 1.0;
    const double swing =
        std::abs(spin_.Speed() / cruise) * pointerTargetAngel *
        (pointerDeltaAngel > 0 ? ClampAngel(static_cast<float>(angle)) / pointerDeltaAngel : 0.0);
    setZ(pointer, isClockWise ? swing : -swing);
}

void WheelSurfPopupNew::finishSpin() {
    setZ(wheel, wrap360(wheelTarget_));
    setZ(pointer, 0);
    OnEnd();
}

void WheelSurfPopupNew::OnEnd() {
    if (rewardItems_Selected.empty()) {
        afterAnnounce();
        return;
    }
    // Bounded again before indexing, since selectPrizeSet may have put a shorter set in place
    // after the draw.
    const std::size_t id =
        std::min(static_cast<std::size_t>(std::max(currentId, 0)), rewardItems_Selected.size() - 1);
    engine::Ref<WheelSurfPopupNew> me(this);
    // Announced only: the prize was paid when the spin started.
    FreeRewardManagerNew::Instance().SetFreeRewardType(rewardItems_Selected[id], [me] {
        if (me) {
            me->afterAnnounce();
        }
    });
}

// Ends a spin in one of two ways. In the game-over case a count of 2 or more leaves the mask on
// and lets update close the popup; otherwise the mask comes off and the button is reloaded for
// another spin.
void WheelSurfPopupNew::afterAnnounce() {
    if (screenUI == ScreenUINew::GameOverUI && GameStatsNew::Instance().gameOverPlayLotteryCount() > 1) {
        // The announcement closes itself right after this call; the wheel goes after it.
        closePending_ = true;
        return;
    }
    setMask(false);
    UpdateButton();
    UpdateCoinUI();
}

void WheelSurfPopupNew::setMask(bool on) {
    if (mask) {
        mask->setActive(on);
    }
}
