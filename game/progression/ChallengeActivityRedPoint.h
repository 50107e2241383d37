#pragma once

#include "game/progression/RedPointObjBase.h"

// The dot shows while the challenge holds an unseen result, or it is open to begin.
class ChallengeActivityRedPoint : public RedPointObjBase {
public:
    bool CheckHasRedPoint() override;
};
