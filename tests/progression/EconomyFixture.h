#pragma once

#include "engine/io/SettingsStore.h"
#include "game/core/ModelCtr.h"
#include "game/progression/ProgressionResetNew.h"
#include "profile/ProfileFixture.h"

// A profile in a scratch folder with the progression singletons fresh.
class EconomyFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        ProgressionResetNew::Reset();
    }
    void TearDown() override {
        ProgressionResetNew::Reset();
        ProfileFixture::TearDown();
    }
    // What a restart keeps of the settings store: what was saved.
    static void restartSettings() {
        engine::SettingsStore::instance().save();
        engine::SettingsStore::resetInstance();
    }
};
