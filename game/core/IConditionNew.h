#pragma once

// A condition authored as data (run length, score multiplier, keepsakes collected).
class IConditionNew {
public:
    virtual ~IConditionNew() = default;
    virtual bool IfMeet() = 0;
};
