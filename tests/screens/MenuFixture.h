#pragma once

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/ModelCtr.h"
#include "game/core/RemoteManager.h"
#include "game/fx/CoinEffect.h"
#include "game/fx/EffectManager.h"
#include "game/progression/DailyLandingAwardsNew.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/screens/DailyLandingPopupNew.h"
#include "game/screens/MainScreenNew.h"
#include "game/screens/MainScreenTopUINew.h"
#include "ui_framework/ScreenFixture.h"

// The shipped main menu and sign-in popup under a screen controller, with a fake clock
// at noon UTC of 10 June 2026 (local time is UTC).
class MenuFixture : public ScreenFixture {
protected:
    static constexpr std::int64_t kSecond = 1'000'000;
    static constexpr std::int64_t kDay = 86'400 * kSecond;
    static constexpr std::int64_t kJune10Noon = 1'781'092'800LL * kSecond;

    MenuFixture() {
        engine::Clock::setFake(kJune10Noon);
        Remote::RemoteManager::ResetInstance();
        FreeRewardManagerNew::ResetInstance();
        MainScreenNew::ResetCounts();
        DailyLandingAwardsNew::LoadFile();
        awards = DailyLandingAwardsNew::awards;
    }
    ~MenuFixture() override {
        DailyLandingAwardsNew::awards = awards;
        FreeRewardManagerNew::ResetInstance();
        Remote::RemoteManager::ResetInstance();
        engine::Clock::useSystem();
    }

    PlayerInfoNew& profile() { return PlayerInfoNew::Instance(); }

    // Shows the menu (again, when it is on top: a return to it) and steps one frame.
    MainScreenNew& showMenu() {
        controller->SwitchScreen(MainScreenNew::kName);
        engine.step(kDt);
        auto* menu = dynamic_cast<MainScreenNew*>(controller->GetScreenFromCache(MainScreenNew::kName));
        EXPECT_NE(menu, nullptr);
        return *menu;
    }

    DailyLandingPopupNew* dailyPopup() {
        return dynamic_cast<DailyLandingPopupNew*>(
            controller->GetScreenFromCache(DailyLandingPopupNew::kName));
    }

    // The profile's streak as the sign-in popup reads it.
    int streakDay() {
        bool signedIn = false;
        return profile().GetDailyLandingDaysInRow(signedIn);
    }

    // Collects today's award and moves the clock on by `days`. As a player's, the award's
    // popup pays it and closes that day: left up, the next day's award would wait behind it
    // and reopen it over whatever screen a test looks at.
    void collectAndWait(int days) {
        streakDay();
        profile().ReceiveDailyLandingPayout(1, 0, 0, 0, nullptr);
        finishRewardPopup();
        engine::Clock::advanceFake(days * kDay);
    }

    // Steps until no reward waits in or behind the free-reward popup.
    void finishRewardPopup() {
        for (int frame = 0; frame < 600 && rewardPending(); ++frame) {
            engine.step(kDt);
        }
        EXPECT_FALSE(rewardPending()) << "the free-reward popup pays and closes by itself";
    }
    bool rewardPending() const {
        return FreeRewardManagerNew::Instance().GetRewardPopupData() != nullptr ||
               controller->IsPopupAlreadyQueued(FreeRewardManagerNew::kPopup);
    }

    // A coin flight to the top bar, lasting a few seconds.
    void flyCoins() {
        auto& effects = engine.createObject("Effects");
        effects.setActive(false);
        auto& coins = engine.createObject("Coins", &effects);
        auto& ps = coins.addComponent<engine::ParticleSystem>();
        ps.looping = false;
        ps.playOnAwake = false;
        ps.duration = 0.1f;
        ps.startLifetime = 6;
        coins.addComponent<CoinEffect>();
        auto& manager = effects.addComponent<EffectManager>();
        effects.setActive(true);
        manager.PlayEffect(EffectType::CoinBoomFly, glm::vec3(0), glm::vec3(0, 500, 0), nullptr);
        ASSERT_TRUE(manager.CheckIsPlaying(EffectType::CoinBoomFly));
    }

    static void click(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        auto* button = object->getComponent<engine::UIButton>();
        ASSERT_NE(button, nullptr);
        button->onClick();
    }

    std::vector<DailyLandingAwardNew> awards;
};
