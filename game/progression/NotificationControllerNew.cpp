#include "game/progression/NotificationControllerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/NotificationsObserverNew.h"

ENGINE_REGISTER_COMPONENT(NotificationControllerNew);

void NotificationControllerNew::awake() {
    auto& observer = NotificationsObserverNew::Instance();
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
