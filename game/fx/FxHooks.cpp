// What the effects give the core's start-up: the player's settings before anything
// plays, the scene effects once the cities are loaded, and their test resets.
#include "game/core/CoreHooks.h"
#include "game/fx/AudioMixerController.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/fx/SceneEffectManager.h"
#include "game/fx/SettingsNew.h"

namespace {

void fill() {
    CoreHooks::AddStep(CoreHooks::Step::globalInit, [] { SettingsNew::Instance().InitSetting(); });
    CoreHooks::AddStep(CoreHooks::Step::scenesLoaded,
                       [] { SceneEffectManager::Instance().InitSceneEffect(); });
    CoreHooks::AddTestReset(SettingsNew::ResetForTests);
    CoreHooks::AddTestReset(AudioMixerController::ResetForTests);
    CoreHooks::AddTestReset(AudioPlayerNew::ResetForTests);
    CoreHooks::AddTestReset(SceneEffectManager::ResetForTests);
}

const CoreHooks::Filler filler(fill);

} // namespace
