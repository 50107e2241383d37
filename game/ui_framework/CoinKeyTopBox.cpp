/*
 * Keeps two labels in step with the profile's coin and key amounts and fits each background to its
 * text. awake measures the gap between background and text as authored, so it has to run before
 * InitNum writes any amount. onEnable then subscribes to the profile's events and writes both
 * amounts at once. Later events go through Refresh, which writes the new amount directly or starts
 * a routine that counts to it. The coin and key fields hold the last amount asked for, which a
 * running count may not have reached yet.
 */
#include "game/ui_framework/CoinKeyTopBox.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

ENGINE_REGISTER_COMPONENT(CoinKeyTopBox);

namespace {
constexpr float kShortestCount = 0.3f;
constexpr float kLongerCount = 1.7f;
// Targets from this amount up take the longest count, 0.3 + 1.7 = 2 seconds.
constexpr float kCountFullAt = 200;

// The value a label shows, leading blanks and all; 0 when it holds no number.
int shownValue(const engine::UILabel& label) {
    const std::string& text = label.text();
    const auto first = text.find_first_not_of(' ');
    int value = 0;
    if (first != std::string::npos) {
        // from_chars does not skip blanks, hence the search above. When it finds no number it
        // leaves value at 0.
        std::from_chars(text.data() + first, text.data() + text.size(), value);
    }
    return value;
}

int saturate(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
} // namespace

void CoinKeyTopBox::fields(engine::FieldVisitor& v) {
    v("coinLabel", coinLabel);
    v("keyLabel", keyLabel);
    v("hasTween", hasTween);
    v("coinBg", coinBg);
    v("keyBg", keyBg);
    v("CoinIcon", CoinIcon);
    v("KeyIcon", KeyIcon);
    v("Widget", Widget);
}

void CoinKeyTopBox::awake() {
    coinOriginSpace = OriginSpace(coinLabel.get(), coinBg.get());
    keyOriginSpace = OriginSpace(keyLabel.get(), keyBg.get());
    coinMinWidth = coinBg ? coinBg->width() : 0;
    keyMinWidth = keyBg ? keyBg->width() : 0;
}

// A background 120 wide around text 80 wide gives 40, which Resize adds to the width of each later
// text. A missing part gives 0, and Resize then does nothing for that pair.
float CoinKeyTopBox::OriginSpace(engine::UILabel* label, engine::UISprite* bg) {
    if (!label || !bg) {
        return 0;
    }
    return static_cast<float>(bg->width()) - label->printedSize().x;
}

void CoinKeyTopBox::onEnable() {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    engine::Ref<CoinKeyTopBox> me(this);
    coinsChanged_ = engine::Subscription(profile.onCoinsChanged, profile.onCoinsChanged.subscribe([me] {
        if (me) {
            me->RefreshCoin();
        }
    }));
    keysChanged_ = engine::Subscription(profile.onKeysChanged, profile.onKeysChanged.subscribe([me] {
        if (me) {
            me->RefreshKey();
        }
    }));
    // No event reaches the box while it is disabled, so both amounts are read again here.
    InitNum();
}

void CoinKeyTopBox::onDisable() {
    coinsChanged_.reset();
    keysChanged_.reset();
    // Disabling stopped the counts; the next enable writes both amounts afresh.
    coinCoroutine = 0;
    keyCoroutine = 0;
}

void CoinKeyTopBox::InitNum() {
    const PlayerInfoNew& profile = PlayerInfoNew::Instance();
    coin = profile.amountOfCoins();
    key = profile.amountOfKeys();
    if (coinLabel) {
        coinLabel->setText(ChangeNumToStr(coin));
    }
    if (keyLabel) {
        keyLabel->setText(ChangeNumToStr(key));
    }
    ResizeCoinBgWidth();
    ResizeKeyBgWidth();
}

std::string CoinKeyTopBox::ChangeNumToStr(int num) {
    std::string text = std::to_string(num);
    // 57 gets two leading blanks and -5 gets two as well; 1000 and above already fill the field.
    if (num < 1000 && text.size() < kFieldWidth) {
        text.insert(0, kFieldWidth - text.size(), ' ');
    }
    return text;
}

void CoinKeyTopBox::RefreshCoin() {
    Refresh(PlayerInfoNew::Instance().amountOfCoins(), coin, coinCoroutine, coinLabel);
}

void CoinKeyTopBox::RefreshKey() {
    Refresh(PlayerInfoNew::Instance().amountOfKeys(), key, keyCoroutine, keyLabel);
}

void CoinKeyTopBox::Refresh(int amount, int& shown, engine::RoutineId& routine,
                            engine::Ref<engine::UILabel>& label) {
    // A repeated event for the same amount returns here, so it does not restart a count already on
    // its way there.
    if (amount == shown) {
        return;
    }
    shown = amount;
    if (!label) {
        return;
    }
    if (!hasTween || !isActiveAndEnabled()) {
        label->setText(ChangeNumToStr(amount));
        ResizeBg(label);
        return;
    }
    // Two counts must not write to one label. The new count starts from the number the stopped one
    // left there.
    if (routine) {
        stopRoutine(routine);
    }
    routine = startRoutine(Count(label, amount));
}

float CoinKeyTopBox::CountDuration(int target) {
    if (target < 0) {
        return kShortestCount;
    }
    // The time depends on the target, not on the distance to it: 100 takes 0.3 + 1.7 * 0.5 = 1.15
    // seconds.
    return kShortestCount + kLongerCount * std::min(static_cast<float>(target) / kCountFullAt, 1.0f);
}

engine::Routine CoinKeyTopBox::Count(engine::Ref<engine::UILabel> label, int target) {
    const float duration = CountDuration(target);
    const int start = shownValue(*label);
    // Widened first, because the distance between two ints can exceed the range of int.
    const long long span = static_cast<long long>(target) - start;
    float p = 0;
    while (p < 1) {
        // From 10 to 20 at p = 0.55 this shows 10 + 5 = 15. The float product can round past the
        // int range for huge spans, so the sum is saturated.
        label->setText(std::to_string(saturate(start + static_cast<long long>(std::floor(p * span)))));
        co_await engine::nextFrame();
        // The label may have gone during the wait, so it is tested after each resume and before
        // the next write.
        if (!label) {
            co_return;
        }
        p += engine::Time::deltaTime() / duration;
    }
    // The exact target is written last, whatever p overshot to. The background is fitted only now
    // and keeps its old width during the count.
    label->setText(ChangeNumToStr(target));
    ResizeBg(label);
}

void CoinKeyTopBox::ResizeBg(const engine::Ref<engine::UILabel>& label) {
    if (label.get() == coinLabel.get()) {
        ResizeCoinBgWidth();
    } else {
        ResizeKeyBgWidth();
    }
}

void CoinKeyTopBox::ResizeCoinBgWidth() {
    Resize(coinLabel.get(), coinBg.get(), coinOriginSpace, coinMinWidth);
}

void CoinKeyTopBox::ResizeKeyBgWidth() {
    Resize(keyLabel.get(), keyBg.get(), keyOriginSpace, keyMinWidth);
}

void CoinKeyTopBox::Resize(engine::UILabel* label, engine::UISprite* bg, float originSpace, int minWidth) {
    if (!label || !bg) {
        return;
    }
    const float wanted = label->printedSize().x + originSpace;
    // Casting a non-finite or huge float to int is undefined, so the first falls back to the
    // minimum and the second is clamped.
    const int width = std::isfinite(wanted) ? static_cast<int>(std::clamp(wanted, 0.0f, 1.0e6f)) : minWidth;
    bg->setWidth(std::max(width, minWidth));
}
