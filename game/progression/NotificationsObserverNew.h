/*
 * Holds the state behind the notice dots: a value and optional provider for each kind, and the
 * widgets to redraw. Callers reach one shared observer through Instance, register providers and
 * widgets, then call a Notify overload to update values and dots together.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/progression/NotificationNew.h"
#include "game/progression/NotificationTypeNew.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

// One notice kind's value and the provider that decides it.
struct NotifucationInfoNew {
    std::function<bool()> updateNotificationValue;
    bool value = false;
    // Without a provider the value stays as last set, so a kind can also be driven by hand.
    void SetValue() {
        if (updateNotificationValue) {
            value = updateNotificationValue();
        }
    }
};

// Keeps one value per notice kind and lights the dots of registered notice widgets by
// their bit masks.
class NotificationsObserverNew {
public:
    // Covers kinds 0 to 3 and leaves None out; the same numbers serve as bit positions in the
    // masks.
    static constexpr int kKinds = 4;

    static NotificationsObserverNew& Instance();
    static void ResetInstance();

    void RegisterUpdateNotificationValue(NotificationTypeNew type, std::function<bool()> provider);
    void SetNotificationInfoValue(NotificationTypeNew type, bool value);
    void RefreshNotificationData(NotificationTypeNew type);
    bool GetValueByNotificationType(NotificationTypeNew type) const;
    void RegisterNotificationAction(engine::GameObject* object);
    void SetNotificationID(NotificationNew& widget, int id, int order);
    void RefreshOneNotificationShow(NotificationTypeNew type, NotificationNew& widget);
    void RefreshOneNotificationShow(NotificationNew& widget);
    void RefreshNotificationListShow(NotificationTypeNew type);
    void RefreshNotificationListShow();
    void NotifyNotificationDataChange(NotificationTypeNew type);
    void NotifyNotificationDataChange();
    void NotifyNotificationDataChange(NotificationTypeNew type, bool value);

private:
    NotificationsObserverNew();
    NotifucationInfoNew* info(NotificationTypeNew type);

    std::map<NotificationTypeNew, NotifucationInfoNew> notificationData;
    // Entries are not removed one by one; a refresh skips those whose Ref is empty.
    std::vector<engine::Ref<NotificationNew>> notifications;
};
