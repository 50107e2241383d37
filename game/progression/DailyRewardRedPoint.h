#pragma once

#include "game/progression/RedPointObjBase.h"

// The dot shows while today's sign-in has not been taken.
class DailyRewardRedPoint : public RedPointObjBase {
public:
    bool CheckHasRedPoint() override;
};
