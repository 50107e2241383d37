/*
 * Supplies the conditions behind notification marks. awake registers two callbacks with the shared
 * observer, and each reads the player's profile afresh when called. The static checks can also be
 * called directly.
 */
#include "game/progression/NotificationControllerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/NotificationsObserverNew.h"
#include "game/progression/OnlineRewardManagerNew.h"

ENGINE_REGISTER_COMPONENT(NotificationControllerNew);

void NotificationControllerNew::awake() {
    auto& observer = NotificationsObserverNew::Instance();
    // Neither callback captures this component, so both remain callable after it is gone.
    observer.RegisterUpdateNotificationValue(NotificationTypeNew::AchiementFinished, [] {
        return PlayerInfoNew::Instance().GetAllAchievementAward();
    });
    observer.RegisterUpdateNotificationValue(NotificationTypeNew::CharacterCanUnlock,
                                             [] { return CanShowCharacterTip(); });
}

bool NotificationControllerNew::CanShowCharacterTip() {
    auto& profile = PlayerInfoNew::Instance();
    return profile.CanUnlockCharacter() || profile.CanIncreasePowerup() || profile.tutorialStep() == 1;
}

bool NotificationControllerNew::Online() {
    const OnlineRewardManagerNew* manager = OnlineRewardManagerNew::Instance();
    if (!manager) {
        return false;
    }
    auto& profile = PlayerInfoNew::Instance();
    const int online = profile.GetOnlineTime();
    for (int i = 0; i < manager->ZoneCount(); ++i) {
        const OnlineZoneNew& zone = manager->Zones()[static_cast<std::size_t>(i)];
        // The deadline itself counts as reached: at an online time of 300 a zone with deadline 300
        // qualifies unless it is already paid out. One such zone is enough, so the search stops
        // there.
        if (online >= zone.deadline && !profile.GetOnlineZonePayedOut(i)) {
            return true;
        }
    }
    return false;
}
