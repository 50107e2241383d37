/*
 * Compares the power-ups' state with what was last shown and calls the runner's model only when
 * the two differ. lateUpdate keeps the shown values in shoes_, mount_ and magnet_, and hands a
 * magnet change on to holdMagnet for the arm clip.
 */
#include "game/run/RunnerPowerupMeshesNew.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/run/CharacterModelNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/track/CoinMagnetNew.h"
#include "game/track/HelmetNew.h"
#include "game/track/SuperShoesNew.h"

ENGINE_REGISTER_COMPONENT(RunnerPowerupMeshesNew);

CharacterModelNew* RunnerPowerupMeshesNew::model() const {
    auto* rendering = getComponent<CharacterRenderingNew>();
    return rendering ? rendering->characterModel.get() : nullptr;
}

void RunnerPowerupMeshesNew::lateUpdate() {
    CharacterModelNew* runner = model();
    // With no model the remembered flags stay as they are, so a change made meanwhile is still
    // applied once a model exists.
    if (!runner) {
        return;
    }
    const HelmetNew& helmet = HelmetNew::Instance();
    const bool shoes = SuperShoesNew::Instance().IsActive;
    const bool mount = helmet.IsActive;
    // When a coin magnet ends during a helmet with useMagnet, this stays true and nothing is
    // hidden.
    const bool magnet = CoinMagnetNew::Instance().IsActive || (helmet.IsActive && helmet.useMagnet);
    if (shoes != shoes_) {
        shoes_ = shoes;
        runner->ShowSuperShoes(shoes);
    }
    if (mount != mount_) {
        mount_ = mount;
        runner->ShowHelmetMount(mount);
    }
    if (magnet != magnet_) {
        magnet_ = magnet;
        runner->ShowCoinMagnet(magnet);
        holdMagnet(*runner, magnet);
    }
}

void RunnerPowerupMeshesNew::holdMagnet(CharacterModelNew& runner, bool hold) {
    engine::Animation* animation = runner.characterAnimation.get();
    engine::AnimationState* state = animation ? animation->state("hold_magnet") : nullptr;
    if (!state) {
        return;
    }
    // Runs once per component; without a shoulder transform it is left for a later call.
    if (!holdPrepared_ && runner.shoulderTransform) {
        holdPrepared_ = true;
        state->addMixingTransform(runner.shoulderTransform->transform(), true);
        state->layer = kHoldMagnetLayer;
        state->weight = kHoldMagnetWeight;
    }
    state->setEnabled(hold);
    if (hold) {
        animation->play("hold_magnet");
    }
}
