/*
 * Gives the menus one place to read their model placements from. Instance() caches the scene's
 * table in a function-local slot, and falls back to a default-constructed table if none is found.
 * onDestroy empties the slot when the cached table goes, so a later call searches again and can
 * find the table of a newly loaded scene.
 */
#include "game/ui_framework/UIPosScalesAndKivoAtlasNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

ENGINE_REGISTER_COMPONENT(UIPosScalesAndKivoAtlasNew);

namespace {
engine::Ref<UIPosScalesAndKivoAtlasNew>& instanceSlot() {
    static engine::Ref<UIPosScalesAndKivoAtlasNew> instance;
    return instance;
}
} // namespace

const UIPosScalesAndKivoAtlasNew& UIPosScalesAndKivoAtlasNew::Instance() {
    auto& slot = instanceSlot();
    // An empty slot is searched for on each call, so a table that appears after the defaults were
    // handed out is still picked up. Callers should therefore ask again instead of keeping the
    // reference, which may point to the defaults or to a table that is later destroyed.
    if (!slot && engine::Engine::hasCurrent()) {
        slot = engine::Ref<UIPosScalesAndKivoAtlasNew>(
            engine::Engine::current().findObjectOfType<UIPosScalesAndKivoAtlasNew>(true));
    }
    static const UIPosScalesAndKivoAtlasNew defaults;
    return slot ? *slot : defaults;
}

void UIPosScalesAndKivoAtlasNew::ResetForTests() {
    instanceSlot().reset();
}

void UIPosScalesAndKivoAtlasNew::onDestroy() {
    // The destroyed object may not be the cached one; a second table going away must leave the
    // slot alone.
    if (instanceSlot().get() == this) {
        instanceSlot().reset();
    }
}

void UIPosScalesAndKivoAtlasNew::fields(engine::FieldVisitor& v) {
    // The strings are the names under which the values are visited, so renaming one here breaks
    // its match with scene data saved under the old name.
    v("characterScreenCharaModelLocalPos", characterScreenCharaModelLocalPos);
    v("characterScreenCharacterModelLocalScl", characterScreenCharacterModelLocalScl);
    v("characterScreenCharacterModelLocalRot", characterScreenCharacterModelLocalRot);
    v("helmetScreenCharacterModelLocalPos", helmetScreenCharacterModelLocalPos);
    v("helmetScreenCharacterModelLocalScl", helmetScreenCharacterModelLocalScl);
    v("helmetScreenCharacterModelLocalRot", helmetScreenCharacterModelLocalRot);
    v("tryCharacterModelLocalPos", tryCharacterModelLocalPos);
    v("tryCharacterModelLocalScl", tryCharacterModelLocalScl);
    v("tryCharacterModelLocalRot", tryCharacterModelLocalRot);
    v("celebrationCharacterUnlockCharacterModelLocalPos", celebrationCharacterUnlockCharacterModelLocalPos);
    v("celebrationCharacterUnlockCharacterModelLocalScl", celebrationCharacterUnlockCharacterModelLocalScl);
    v("celebrationCharacterUnlockCharacterModelLocalRot", celebrationCharacterUnlockCharacterModelLocalRot);
    v("celebrationHelmUnlockCharacterModelLocalPos", celebrationHelmUnlockCharacterModelLocalPos);
    v("celebrationHelmUnlockCharacterModelLocalScl", celebrationHelmUnlockCharacterModelLocalScl);
    v("celebrationHelmUnlockCharacterModelLocalRot", celebrationHelmUnlockCharacterModelLocalRot);
    // The high score model has a scale and a rotation but no position entry, unlike the groups
    // above.
    v("celebrationHighScoreCharacterModelLocalScl", celebrationHighScoreCharacterModelLocalScl);
    v("celebrationHighScoreCharacterModelLocalRot", celebrationHighScoreCharacterModelLocalRot);
}
