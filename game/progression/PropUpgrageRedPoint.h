#pragma once

#include "game/progression/RedPointObjBase.h"

// The dot shows while some upgrade's next tier is affordable.
class PropUpgrageRedPoint : public RedPointObjBase {
public:
    bool CheckHasRedPoint() override;
};
