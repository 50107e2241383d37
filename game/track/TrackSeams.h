#pragma once

#include "game/track/MapType.h"

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <map>

namespace engine {
class GameObject;
}
#include <string>

class IPickupNew;

// The track's calls into the runner, the run statistics and the effects, gathered in one
// place so that the track lays and recycles on its own (the track tests and the laying
// benchmark run it without a runner). Each hook has a harmless default; the runner's link
// (CharacterTrackLinkNew) and the effects (PickupParticlesNew, SceneEffectManager) point
// them at the real objects when they start. The run controller, the profile and the
// interface are reached directly through their Instance.
class TrackSeams {
public:
    struct UpgradeRow {
        int spawnProbability = 0;
        int minimumMeters = 0;
    };

    // The runner (CharacterNew).
    inline static std::function<float()> characterZ = [] { return 0.0f; };
    inline static std::function<float()> characterY = [] { return 0.0f; };
    inline static std::function<void(const glm::vec3&)> setCharacterPosition = [](const glm::vec3&) {};
    inline static std::function<int()> characterLane = [] { return 1; };
    inline static std::function<bool()> characterAboveGround = [] { return false; };
    inline static std::function<bool()> characterGrounded = [] { return true; };
    inline static std::function<float()> jumpHeightNormal = [] { return 20.0f; };
    inline static std::function<float()> jumpHeightSuperShoes = [] { return 40.0f; };
    // CharacterNew.JumpLength with the character's gravity.
    inline static std::function<float(float, float)> jumpLength = [](float speed, float height) {
        constexpr float gravity = 200.0f;
        return height > 0 ? 2.0f * speed * std::sqrt(2.0f * height * gravity) / gravity : 0.0f;
    };

    // The run statistics (GameStatsNew): a named counter grows by an amount. The
    // default keeps the sums here so a run without the statistics still counts.
    inline static std::map<std::string, int> stats;
    inline static std::function<void(const char*, int)> addStat = [](const char* name, int amount) {
        stats[name] += amount;
    };
    inline static std::function<void(int)> addScoreForPickup = [](int) {};
    static int stat(const std::string& name) {
        auto it = stats.find(name);
        return it == stats.end() ? 0 : it->second;
    }

    // Effects (subsystem 7).
    // A coin was taken: its sound and sparkle (the coin is read for its place).
    inline static std::function<void(const IPickupNew&)> pickedUpCoin = [](const IPickupNew&) {};
    inline static std::function<void()> pickedUpPowerUp = [] {};
    inline static std::function<void(MapType)> onMapChange = [](MapType) {};

    // The upgrade table (UpgradesNew) row of a power-up kind, by its PropTypeNew number.
    static UpgradeRow upgradeRow(int propType);
    // Puts every hook back to its default.
    static void reset();
};
