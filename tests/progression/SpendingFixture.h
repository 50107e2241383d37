/*
 * Gives the purchase tests a profile, an engine with a screen controller and freshly reset prize
 * and purchase state. Tests fill in price rows with the helpers, buy through handler(), and read
 * the outcome from the buyer's counters, the popup queue and the prepared shortage. The kinds
 * added in SetUp pair the spending and ownership missions with their actions, so purchases show up
 * as mission progress.
 */
#pragma once

#include "engine/core/Engine.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/progression/InAppManagerNew.h"
#include "game/progression/PrizeModel.h"
#include "game/progression/ProgressionResetNew.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/progression/UpgradesNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "progression/MissionFixture.h"
#include "support/StubPopups.h"

#include <string>
#include <vector>

// A buyer that counts its outcomes.
struct RecordingBuyer : IPurchaseHandlerNew {
    void PurchaseSuccessful() override { ++successes; }
    void PurchaseFailure() override { ++failures; }
    int successes = 0;
    int failures = 0;
};

// A profile with mission tables, an engine with a screen controller (popups are pushed
// by name onto plain stand-in templates) and fresh spending singletons.
class SpendingFixture : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        ProgressionResetNew::Reset();
        PrizeModel::Reset();
        kind(T::SpendCoin, A::SpendCoin);
        kind(T::SpendKeys, A::SpendKeys);
        kind(T::HaveCharacters, A::HaveCharacters);
        kind(T::HaveUpgrades, A::HaveUpgrades);
        controller = &engine.createObject("ScreenController").addComponent<UIScreenControllerNew>();
    }
    // The engine is shut down first, so that its components are gone before the shared state is
    // reset, and the base fixture goes last, as it was set up first.
    void TearDown() override {
        engine.shutdown();
        SDKManager::ResetForTests();
        ProgressionResetNew::Reset();
        PrizeModel::Reset();
        MissionFixture::TearDown();
    }

    // The row of a tiered power-up priced "0-500-1000-2000-4000-8000-16000".
    static UpgradeNew& tieredRow(PropTypeNew kind, int multiplier = 0) {
        auto& row = UpgradesNew::upgrades[kind];
        // The prices are indexed by the tier being bought: tier 0 is free, the step from 0 to 1
        // costs 500 and tier 6 is the top.
        row.numberOfTiers = 7;
        row.pricesRaw = {0, 500, 1000, 2000, 4000, 8000, 16000};
        row.durations = std::vector<float>{10, 10, 12, 14, 16, 18, 20};
        row.levelPriceMultiplyer = multiplier;
        return row;
    }
    // A single price and no tiers. The row is created when absent and returned by reference for
    // further changes.
    static UpgradeNew& consumableRow(PropTypeNew kind, int price) {
        auto& row = UpgradesNew::upgrades[kind];
        row.pricesRaw = {price};
        return row;
    }
    // Needs a living controller, so it must not be called once a test has destroyed it.
    const std::vector<std::string>& popups() const { return controller->PopupQueue(); }
    StubPopups stubs{FreeRewardManagerNew::kPopup, InAppManagerNew::kShortagePopup,
                     PurchaseHandlerNew::kCelebrationPopup};
    // The prepared shortage; an empty record when none was.
    const InAppManagerPopupDataNew& shortage() {
        // Static, so that a reference to it can be returned when no data exists.
        static const InAppManagerPopupDataNew none;
        const auto& data = InAppManagerNew::instance()->GetPopupData();
        return data ? *data : none;
    }
    PurchaseHandlerNew& handler() { return PurchaseHandlerNew::Instance(); }

    engine::Engine engine;
    // Owned by the engine's object; a test that destroys that object has to clear this pointer.
    UIScreenControllerNew* controller = nullptr;
    RecordingBuyer buyer;
};
