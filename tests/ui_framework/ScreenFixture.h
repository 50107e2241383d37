/*
 * Builds the small running interface that the screen tests share: a screen size, an empty profile
 * in a scratch folder, and an engine with a root object and a screen controller below it. The
 * constructor clears the shared singletons before it adds the controller, so a test does not start
 * with state from the one before. Tests create screens under the root, move time in fixed steps
 * and read back the steps a recording screen has noted.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileStorage.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/GameNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "game/ui_framework/UIScreenTool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A screen that notes the life-cycle steps its derived screens would act on.
class RecordingScreen : public UIBaseScreenNew {
    ENGINE_COMPONENT(RecordingScreen)
    void AfterShow() override { steps.push_back("AfterShow"); }
    void PrepareHide() override { steps.push_back("PrepareHide"); }
    // Notes the step before calling the base class, so it stays ahead of anything noted during
    // that call, and the screen still really hides.
    void Hide() override {
        steps.push_back("Hide");
        UIBaseScreenNew::Hide();
    }
    int count(const std::string& step) const {
        int n = 0;
        for (const auto& s : steps) {
            n += s == step ? 1 : 0;
        }
        return n;
    }
    std::vector<std::string> steps;
};

// An interface root with the screen controller, a fresh profile in a scratch folder and
// fresh screen tool, stepped at 60 frames a second.
class ScreenFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // Members are constructed before this body runs, so the scratch folder and the engine already
    // exist here.
    ScreenFixture() {
        engine::Screen::setSize(720, 1280);
        engine::Time::setTimeScale(1);
        UIScreenExtend::UIScreenTool::ResetInstance();
        SDKManager::ResetForTests();
        GameNew::ResetInstance();
        // The path is set before the deletion, so the settings that get cleared belong to the
        // scratch folder.
        ProfileStorage::setPersistentDataPath(dir.path());
        ProfileStorage::deleteAllSettings();
        PlayerInfoNew::ResetInstance();
        LevelExpManagerNew::ResetInstance();
        TasksManagerNew::ResetInstance();
        root = &engine.createObject("UI Root");
        root->addComponent<engine::UIRoot>();
        root->addComponent<engine::UICamera>();
        controller = &engine.createObject("ScreenController", root).addComponent<UIScreenControllerNew>();
    }
    // Shuts the engine down while the singletons are still in place, then resets them. The time
    // scale is global and would otherwise carry over into later tests.
    ~ScreenFixture() override {
        engine.shutdown();
        UIScreenExtend::UIScreenTool::ResetInstance();
        GameNew::ResetInstance();
        PlayerInfoNew::ResetInstance();
        engine::Time::setTimeScale(1);
    }

    // A hidden screen built in code, initialised as the controller would.
    RecordingScreen& screen(const std::string& name, UIScreenType type = UIScreenType::None) {
        auto& o = engine.createObject(name, root);
        o.addComponent<engine::UIPanel>();
        auto& s = o.addComponent<RecordingScreen>();
        // Name and type are assigned after the component is added, so code that runs during the
        // adding does not see them yet.
        s.screenName = name;
        s.ScreenType = type;
        return s;
    }

    // Enter (0.5 s) → Shown, the trigger → Exit (0.25 s) → Hidden.
    static std::shared_ptr<const engine::AnimatorController> screenMachine() {
        auto json = nlohmann::ordered_json::parse(R"({
          "parameters": [{"name": "trigger", "type": "Trigger"}],
          "defaultState": "Enter",
          "states": [
            {"name": "Enter", "length": 0.5, "behaviours": [{"type": "UIAnimatorEnterBehaviourNew"}]},
            {"name": "Shown", "length": 1, "loop": true},
            {"name": "Exit", "length": 0.25, "behaviours": [{"type": "UIAnimatorExitBehaviourNew"}]},
            {"name": "Hidden", "length": 1, "loop": true}],
          "transitions": [
            {"from": "Enter", "to": "Shown", "exitTime": 1.0},
            {"from": "Any", "to": "Exit", "conditions": [{"parameter": "trigger"}]},
            {"from": "Exit", "to": "Hidden", "exitTime": 1.0}]})");
        // A definition that does not load gives a null pointer, so callers can check for it;
        // otherwise the machine is copied into shared ownership.
        auto machine = engine::AnimatorController::fromJson(json, "test screen machine");
        return machine ? std::make_shared<engine::AnimatorController>(*machine) : nullptr;
    }

    // Adding 0.5 rounds to the nearest frame, so float error cannot drop one: 0.25 s gives 15
    // frames even if the division lands just below 15. Meant for times that are not negative.
    void stepSeconds(float seconds) { engine.stepFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }
    // A purchase is celebrated over the screen; the player taps through the celebration.
    void finishCelebration() {
        // Sends the back key once per frame for at most 1200 frames, which is 20 s, so a
        // celebration that never closes fails the check below instead of hanging the run.
        for (int i = 0; i < 1200 && controller->GetCurrentPopupName() == "CelebrationPopup"; ++i) {
            controller->GetTopPopup()->OnBackKey();
            engine.step(kDt);
        }
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(controller->IsPopupQueueEmpty()) << controller->GetCurrentPopupName();
    }

    // Declared before the engine and so destroyed after it: the folder outlives everything the
    // engine holds.
    TempDir dir;
    engine::Engine engine;
    engine::GameObject* root = nullptr;
    UIScreenControllerNew* controller = nullptr;
};
