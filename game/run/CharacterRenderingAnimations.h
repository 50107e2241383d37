#pragma once

#include <string>
#include <vector>

// The runner's current clip names per action. The defaults are what a runner without
// its own clips plays; the driver and the ride renderings replace whole lists.
struct CharacterRenderingAnimations {
    using Names = std::vector<std::string>;

    Names RUN{"run"};
    Names SUPERRUN{"run"};
    Names START_WALLRUN_LEFT{"startWallRun"};
    Names WALLRUN_LEFT{"wallRun"};
    Names END_WALLRUN_LEFT{"endWallRun"};
    Names START_WALLRUN_RIGHT{"startWallRun"};
    Names WALLRUN_RIGHT{"wallRun"};
    Names END_WALLRUN_RIGHT{"endWallRun"};
    Names LAND{"landing"};
    Names JUMP{"jump", "jump2", "jump_salto"};
    Names HANGTIME{"hangtime"};
    Names ROLL{"roll"};
    Names DODGE_LEFT{"dodgeLeft"};
    Names DODGE_RIGHT{"dodgeRight"};
    Names TURBO_HEADSTART{"dodgeRight"};
    Names HIT_MID{"hitMid"};
    Names HIT_UPPER{"hitUpper"};
    Names HIT_LOWER{"hitLower"};
    Names HIT_MOVING{"hitMoving"};
    Names FALLWATER{"intoWater"};
    Names PICKCHEST{"pickChest"};
    Names STUMBLE_MIX{"stumble"};
    Names STUMBLE_LEFT_SIDE{"stumbleLeftSide"};
    Names STUMBLE_RIGHT_SIDE{"stumbleRightSide"};
    Names STUMBLE_LEFT_CORNER{"stumbleLeftCorner"};
    Names STUMBLE_RIGHT_CORNER{"stumbleRightCorner"};
    Names GRIND{"run"};
    Names GET_ON{"run"};
    Names STUMBLE{"stumble"};
    // None until a board or raft rendering sets it.
    std::string DEFAULT_ANIMATION;

    // A uniformly drawn element; empty for an empty list.
    static std::string GetRandomAnimationName(const Names& list);
    // A jump and a hang-time name drawn with one index below the shorter length.
    static std::vector<std::string> GetRandomHoverJumps(const Names& helmetJump, const Names& helmetHangtime);

    std::string Run() const { return GetRandomAnimationName(RUN); }
    std::string SuperRun() const { return GetRandomAnimationName(SUPERRUN); }
    std::string Jump() const { return GetRandomAnimationName(JUMP); }
    std::string Hangtime() const { return GetRandomAnimationName(HANGTIME); }
    std::string Land() const { return GetRandomAnimationName(LAND); }
    std::string Roll() const { return GetRandomAnimationName(ROLL); }
    std::string DodgeLeft() const { return GetRandomAnimationName(DODGE_LEFT); }
    std::string DodgeRight() const { return GetRandomAnimationName(DODGE_RIGHT); }
    std::string Grind() const { return GetRandomAnimationName(GRIND); }
    std::string GetOn() const { return GetRandomAnimationName(GET_ON); }
};
