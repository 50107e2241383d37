#pragma once

#include "game/progression/NotificationTypeNew.h"

#include <vector>

// Minimal notice observer: records which notice kinds were asked to re-evaluate.
class NotificationsObserverNew {
public:
    static NotificationsObserverNew& Instance() {
        static NotificationsObserverNew instance;
        return instance;
    }
    void NotifyNotificationDataChange(NotificationTypeNew type) { changes.push_back(type); }

    std::vector<NotificationTypeNew> changes;
};
