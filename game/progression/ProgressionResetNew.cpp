/*
 * Resets ten progression classes one after another, so that what one test changed does not reach
 * the next. PrizeModel::Reset is not among the calls, which leaves the chest tables loaded.
 */
#include "game/progression/ProgressionResetNew.h"

#include "game/progression/ChestGrantNew.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/progression/InAppDataNew.h"
#include "game/progression/NotificationsObserverNew.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/progression/RecodeManagerNew.h"
#include "game/progression/RedPointModel.h"
#include "game/progression/RewardManagerNew.h"
#include "game/progression/ShopManagerNew.h"
#include "game/progression/TasksManagerNew.h"

void ProgressionResetNew::Reset() {
    TasksManagerNew::ResetInstance();
    RedPointModel::ResetInstance();
    NotificationsObserverNew::ResetInstance();
    RecodeManagerNew::ResetInstance();
    ShopManagerNew::ResetInstance();
    RewardManagerNew::Reset();
    // This drops the handler object only. Listeners for upgrade purchases sit in a separate static
    // event and stay subscribed.
    PurchaseHandlerNew::ResetInstance();
    FreeRewardManagerNew::ResetInstance();
    ChestGrantNew::Reset();
    InAppDataNew::Reset();
}
