/*
 * Builds and tears down the surroundings of a platform test: reset singletons, a temporary data
 * folder and an engine stepped by hand. The constructor resets the singletons before making the
 * engine, and the destructor shuts the engine down before resetting them again, so state from one
 * test does not reach the next. Derived fixtures choose the channel in their constructor; a test
 * then calls startUp before it uses the channel.
 */
#pragma once

#include "FakeChannel.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/PersistentData.h"
#include "game/core/CoroutineCNew.h"
#include "game/core/RemoteManager.h"
#include "game/platform_sdk/AppConfigAsset.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/platform_sdk/SdkClassRegistry.h"
#include "game/platform_sdk/ZenpaSDKBridger.h"
#include "game/platform_sdk/ZenpaSdk.h"
#include "game/ui_framework/UIScreenTool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

// A bare engine at 60 frames a second with the platform layer reset, a scratch data
// folder and, when asked, the fake channel bound as the build's channel ("Tesk").
class SdkFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr const char* kFakeClass = "Zenpa.TeskSdk";

    SdkFixture() {
        engine::PersistentData::setPath(dir.path());
        resetAll();
        // The script is static and outlives the fixture, so one set by an earlier test is dropped
        // here.
        FakeChannel::next = {};
        engine = std::make_unique<engine::Engine>();
    }
    ~SdkFixture() override {
        engine->shutdown();
        engine.reset();
        resetAll();
        Zenpa::SdkClassRegistry::Unregister(kFakeClass);
        engine::PersistentData::resetPath();
    }
    static void resetAll() {
        SDKManager::ResetForTests();
        Remote::RemoteManager::ResetInstance();
        UIScreenExtend::UIScreenTool::ResetInstance();
        engine::Application::resetForTests();
    }

    static void configure(Zenpa::AppChannel channel, Zenpa::BuildType type = Zenpa::BuildType::Release) {
        Zenpa::AppConfigAsset config;
        config.CHANNEL = channel;
        config.BUILD_TYPE = type;
        Zenpa::AppConfigAsset::SetForTests(config);
    }
    static void useFakeChannel() {
        Zenpa::SdkClassRegistry::Register(kFakeClass, [] { return std::make_unique<FakeChannel>(); });
        configure(Zenpa::AppChannel::Tesk);
    }
    // Needs startUp first, since current is null until the gateway has made its channel.
    FakeChannel& fake() {
        EXPECT_NE(FakeChannel::current, nullptr);
        return *FakeChannel::current;
    }

    // Runs the gateway's start-up as the loading scene does, on the routine host.
    void startUp() {
        CoroutineCNew::Instance().StartCoroutineC(SDKManager::Instance().InitSDK());
        // One frame moves the routine on; the fake answers inside its calls, so tests can use the
        // channel once this returns.
        engine->step(kDt);
    }
    ZenpaSDKBridger& bridger() {
        return *dynamic_cast<ZenpaSDKBridger*>(SDKManager::Instance().SDKBridger());
    }
    void fetchRemote() { Remote::RemoteManager::Instance().FetchRemoteData(SDKManager::Instance()); }
    void steps(int frames) { engine->stepFrames(frames, kDt); }
    // The cast drops the fraction, so adding 0.5 rounds to the nearest frame: 8.1 s gives 486.
    void stepSeconds(float seconds) { steps(static_cast<int>(seconds * 60.0f + 0.5f)); }

    TempDir dir;
    std::unique_ptr<engine::Engine> engine;
};
