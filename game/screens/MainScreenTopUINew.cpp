/*
 * Keeps the menu's top bar in step with the player's profile. While enabled it listens to the
 * coin, key, level and experience events, and each handler compares the profile's value with a
 * cached one. A change in coins, keys or experience starts a routine that counts from the number
 * on display to the new one; a new level is written at once, with a sound. onDisable drops the
 * profile subscriptions and writes the cached values as final numbers.
 */
#include "game/screens/MainScreenTopUINew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

ENGINE_REGISTER_COMPONENT(MainScreenTopUINew);

namespace {
std::string expText(int value, int needed) {
    return std::to_string(value) + "/" + std::to_string(needed);
}
} // namespace

void MainScreenTopUINew::fields(engine::FieldVisitor& v) {
    v("expSlider", expSlider);
    v("keyAmountLabel", keyAmountLabel);
    v("coinAmountLabel", coinAmountLabel);
    v("expAmountLabel", expAmountLabel);
    v("levelAmountLabel", levelAmountLabel);
    v("setting", setting);
    v("CoinIcon", CoinIcon);
    v("KeyIcon", KeyIcon);
}

// From 100 to 250 at 0.5 the span is 150 and the result 175. Counting down works as well, though
// floor rounds away from start: from 10 to 5 at 0.5, floor(-2.5) is -3 and the result 7.
int MainScreenTopUINew::CountValue(int start, int target, float progress) {
    const double p = std::clamp(static_cast<double>(progress), 0.0, 1.0);
    // Taken as doubles because the difference of two ints can be too large for an int.
    const double span = static_cast<double>(target) - static_cast<double>(start);
    // Between start and target, so the sum stays inside an int.
    return static_cast<int>(static_cast<std::int64_t>(start) +
                            static_cast<std::int64_t>(std::floor(p * span)));
}

// Reads "120/500" as 120; text without a slash is parsed whole.
int MainScreenTopUINew::LeadingNumber(const std::string& text) {
    const std::string head = text.substr(0, text.find('/'));
    char* end = nullptr;
    const long long value = std::strtoll(head.c_str(), &end, 10);
    // strtoll leaves end at the beginning when it finds no number.
    if (end == head.c_str()) {
        return 0;
    }
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// These texts give the first counts their starting number, since CountLabel and CountExp read it
// back from the label.
void MainScreenTopUINew::awake() {
    if (keyAmountLabel) {
        keyAmountLabel->setText("0");
    }
    if (coinAmountLabel) {
        coinAmountLabel->setText("0");
    }
    if (expAmountLabel) {
        expAmountLabel->setText("0/0");
    }
    if (setting) {
        engine::Ref<MainScreenTopUINew> me(this);
        // Held apart from subscriptions_, so the settings click stays bound when onDisable clears
        // the profile events.
        settingClick_ = engine::Subscription(setting->clicked, setting->clicked.subscribe([me] {
            if (me) {
                me->OnSettingClick();
            }
        }));
    }
}

void MainScreenTopUINew::onEnable() {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    // These handlers capture a bare this, so the subscriptions must not outlive the bar; onDisable
    // drops them.
    subscriptions_.emplace_back(profile.onCoinsChanged,
                                profile.onCoinsChanged.subscribe([this] { OnCoinsChanged(); }));
    subscriptions_.emplace_back(profile.onKeysChanged,
                                profile.onKeysChanged.subscribe([this] { OnKeysChanged(); }));
    subscriptions_.emplace_back(profile.onLevelChanged,
                                profile.onLevelChanged.subscribe([this] { OnLevelChanged(); }));
    subscriptions_.emplace_back(profile.onExpChanged,
                                profile.onExpChanged.subscribe([this] { OnExpChanged(); }));
    // The handlers are called once by hand to pick up changes made while the bar was disabled and
    // not listening.
    OnCoinsChanged();
    OnKeysChanged();
    // Set before OnLevelChanged so that a level gained while the bar was disabled is shown without
    // the sound.
    cacheLv = profile.AmountOfLevel();
    OnLevelChanged();
    OnExpChanged();
}

void MainScreenTopUINew::onDisable() {
    subscriptions_.clear();
    // Counts stop with the bar; the labels must not stay on a number passed on the way.
    if (coinAmountLabel && cacheCoin >= 0) {
        // The next onEnable starts no count for an unchanged amount, so the final number has to be
        // written now. A cache of -1 means no amount has been read yet.
        coinAmountLabel->setText(std::to_string(cacheCoin));
    }
    if (keyAmountLabel && cacheKey >= 0) {
        keyAmountLabel->setText(std::to_string(cacheKey));
    }
    if (cacheExp >= 0) {
        showExp(cacheExp, LevelExpManagerNew::GetToNextLevelExp(PlayerInfoNew::Instance().AmountOfLevel()));
    }
}

void MainScreenTopUINew::OnCoinsChanged() {
    const int coins = PlayerInfoNew::Instance().amountOfCoins();
    // The cache takes the new amount before the count starts, so a repeated event with the same
    // amount does not start another one.
    if (coins != cacheCoin) {
        cacheCoin = coins;
        startCount(coinAmountLabel, coins);
    }
}

void MainScreenTopUINew::OnKeysChanged() {
    const int keys = PlayerInfoNew::Instance().amountOfKeys();
    if (keys != cacheKey) {
        cacheKey = keys;
        startCount(keyAmountLabel, keys);
    }
}

void MainScreenTopUINew::OnLevelChanged() {
    const int level = PlayerInfoNew::Instance().AmountOfLevel();
    if (level != cacheLv) {
        cacheLv = level;
        AudioPlayerNew::instance().PlaySound("prop_boom", true);
    }
    if (levelAmountLabel) {
        levelAmountLabel->setText(std::to_string(level));
    }
    OnExpChanged();
}

void MainScreenTopUINew::OnExpChanged() {
    const int exp = PlayerInfoNew::Instance().AmountOfExp();
    if (exp != cacheExp) {
        cacheExp = exp;
        startExpCount(exp);
    }
}

void MainScreenTopUINew::OnSettingClick() {
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->PushPopup("SettingsPopup");
    }
    SDKManager::Instance().TrackEvent("UE", "button", "设置");
}

void MainScreenTopUINew::startCount(engine::Ref<engine::UILabel> label, int target) {
    if (!label) {
        return;
    }
    // With the bar inactive the target is written directly instead of being counted to.
    if (!gameObject().activeInHierarchy()) {
        label->setText(std::to_string(target));
        return;
    }
    startRoutine(CountLabel(std::move(label), target));
}

void MainScreenTopUINew::startExpCount(int target) {
    if (!gameObject().activeInHierarchy()) {
        showExp(target, LevelExpManagerNew::GetToNextLevelExp(PlayerInfoNew::Instance().AmountOfLevel()));
        return;
    }
    startRoutine(CountExp(target));
}

engine::Routine MainScreenTopUINew::CountLabel(engine::Ref<engine::UILabel> label, int target) {
    // Begins at the number on display, not at the previous target, so the label does not jump when
    // a count starts.
    const int start = LeadingNumber(label->text());
    // The label is tested again after each frame of waiting, because it may go away while the
    // routine is suspended.
    for (float p = 0; p < kCountSeconds && label; p += engine::Time::deltaTime()) {
        label->setText(std::to_string(CountValue(start, target, p / kCountSeconds)));
        co_await engine::nextFrame();
    }
    // The loop ends before the full fraction is shown, so the exact target is written here. From 0
    // to 100 with frames of 0.25 seconds the label shows 0, 25, 50, 75 and then 100.
    if (label) {
        label->setText(std::to_string(target));
    }
}

void MainScreenTopUINew::showExp(int value, int needed) {
    if (expAmountLabel) {
        expAmountLabel->setText(expText(value, needed));
    }
    if (expSlider) {
        // A requirement of 0 or less empties the bar instead of dividing by zero; 30 of 120 sets
        // it to 0.25.
        expSlider->setValue(needed > 0 ? static_cast<float>(value) / static_cast<float>(needed) : 0.0f);
    }
}

engine::Routine MainScreenTopUINew::CountExp(int target) {
    // Read once, so the number after the slash stays the same for the whole count.
    const int needed = LevelExpManagerNew::GetToNextLevelExp(PlayerInfoNew::Instance().AmountOfLevel());
    // Without a label the slider still moves, starting from 0.
    const int start = expAmountLabel ? LeadingNumber(expAmountLabel->text()) : 0;
    for (float p = 0; p < kCountSeconds; p += engine::Time::deltaTime()) {
        showExp(CountValue(start, target, p / kCountSeconds), needed);
        co_await engine::nextFrame();
    }
    showExp(target, needed);
}
