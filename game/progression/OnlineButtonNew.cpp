/*
 * Keeps the menu button's hint in step with online time and paid zones. Enabling recounts from the
 * profile, then update moves lastIndex past at most one newly reached zone per frame. The waiting
 * count lives in the manager, where reward lines lower it on collection.
 */
#include "game/progression/OnlineButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/ButtonBindNew.h"
#include "game/progression/OnlineRewardManagerNew.h"
#include "game/progression/OnlineRewardsPopupNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(OnlineButtonNew);

void OnlineButtonNew::awake() {
    BindClick(button, *this, &OnlineButtonNew::OnClick);
}

void OnlineButtonNew::onEnable() {
    auto* manager = OnlineRewardManagerNew::Instance();
    if (!manager) {
        return;
    }
    auto& profile = PlayerInfoNew::Instance();
    onlineTime = profile.GetOnlineTime();
    // The count doubles as the index of the next zone, which holds while zones are in deadline
    // order.
    lastIndex = manager->ReachedZones(onlineTime);
    int waiting = 0;
    for (int i = 0; i < lastIndex; ++i) {
        // With three zones reached and one of them paid, waiting ends at 2.
        waiting += profile.GetOnlineZonePayedOut(i) ? 0 : 1;
    }
    manager->PayedOut(waiting);
}

void OnlineButtonNew::update() {
    auto& profile = PlayerInfoNew::Instance();
    if (profile.AllOnlineZonePayedOut()) {
        gameObject().setActive(false);
        return;
    }
    auto* manager = OnlineRewardManagerNew::Instance();
    if (!manager) {
        return;
    }
    if (tip) {
        tip->setActive(manager->PayedOut() > 0);
    }
    onlineTime = profile.GetOnlineTime();
    if (lastIndex >= 0 && lastIndex < manager->ZoneCount() &&
        onlineTime >= manager->Zones()[static_cast<std::size_t>(lastIndex)].deadline) {
        manager->PayedOut(manager->PayedOut() + 1);
        ++lastIndex;
    }
}

void OnlineButtonNew::OnClick() {
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->PushPopup(OnlineRewardsPopupNew::kName);
    }
}
