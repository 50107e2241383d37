#pragma once

#include "game/progression/RedPointObjBase.h"

// The dot shows while a character can be unlocked now.
class CharacterRedPoint : public RedPointObjBase {
public:
    bool CheckHasRedPoint() override;
};
