#pragma once

// One reusable item of a pool: taken with Retain, given back with Release.
class AbsRecycleItemNew {
public:
    virtual ~AbsRecycleItemNew() = default;
    virtual void Retain() = 0;
    virtual void Release() = 0;
    virtual bool IsUsing() const = 0;
};
