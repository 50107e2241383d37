#pragma once

#include "game/progression/RedPointObjBase.h"

// The dot shows while one of the three missions is complete and its reward not yet paid.
class TaskRedPoint : public RedPointObjBase {
public:
    bool CheckHasRedPoint() override;
};
