#pragma once

#include <string_view>

namespace engine {

// What a state machine reports about the state it is in.
struct AnimatorStateInfo {
    std::string_view name;
    std::string_view tag;
    // Time in the state over its length; it passes 1 when the state has played once.
    float normalizedTime = 0;
    // Seconds one pass of the state takes at speed 1.
    float length = 0;
    float speed = 1;
    bool loop = false;
    int stateIndex = -1;

    bool isName(std::string_view n) const { return name == n; }
    bool isTag(std::string_view t) const { return tag == t; }
};

} // namespace engine
