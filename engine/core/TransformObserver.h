#pragma once

namespace engine {

// Told when a transform or one of its ancestors changes, so that what is worked out from
// world poses (render bounds, collider shapes) is redone only for what moved instead of
// being polled every frame. Called from inside the change: it only takes note and must not
// change any transform. Further changes are told again only once the transform has been
// looked at (version(), localToWorld() or a world getter), so whoever acts on the note
// must look at the transform when it does, as redoing the cached pose does anyway.
class TransformObserver {
public:
    virtual void transformChanged() = 0;

protected:
    TransformObserver() = default;
    TransformObserver(const TransformObserver&) = default;
    TransformObserver& operator=(const TransformObserver&) = default;
    ~TransformObserver() = default;
};

} // namespace engine
