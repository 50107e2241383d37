/*
 * Switches the leaderboard tabs by passing the chosen one to a shared helper that toggles all
 * three.
 */
#include "game/screens/RankTogglesNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/progression/TopRunToggleNew.h"

ENGINE_REGISTER_COMPONENT(RankTogglesNew);

void RankTogglesBase::fields(engine::FieldVisitor& v) {
    v("global", global);
    v("vip", vip);
    v("friend", friendToggle);
}

void RankTogglesNew::Global() {
    only(global);
}

void RankTogglesNew::Vip() {
    only(vip);
}

void RankTogglesNew::Friend() {
    only(friendToggle);
}

// Compares the objects pointed to and skips unset tabs. If the chosen tab itself is unset, the
// others are still switched off.
void RankTogglesNew::only(const engine::Ref<TopRunToggleNew>& on) {
    for (const auto* tab : {&global, &vip, &friendToggle}) {
        if (*tab) {
            (*tab)->Toggle(tab->get() == on.get());
        }
    }
}
