/*
 * Gives the scoped enum the bitwise operators and bit test that enum class lacks by itself.
 */
#pragma once

namespace engine {

// Which parts of the capsule touched something during the last Move.
enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
// Sides | Below is 5, so testing Above gives 5 & 2 = 0, false. Testing for None is false for every
// input.
inline bool hasFlag(CollisionFlags flags, CollisionFlags bit) {
    return (flags & bit) != CollisionFlags::None;
}

} // namespace engine
