#pragma once

// How the run benchmarks reach the bot's run: the loading scene played to its end in a
// scratch data folder, the bot put in charge, and optionally the runner made to pass
// through obstacles so that one run reaches a million units.
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/io/PersistentData.h"
#include "engine/physics/Physics.h"
#include "game/core/LoadSceneNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/RunBot.h"

#include <cstdint>
#include <filesystem>

namespace bench {

inline constexpr float kDt = 1.0f / 60.0f;

inline void StartBotRun(engine::Engine& e, const std::filesystem::path& folder, bool obstacleContacts,
                        std::uint32_t seed = 1) {
    std::filesystem::remove_all(folder);
    engine::PersistentData::setPath(folder);
    LoadSceneNew::ResetStartUpState();
    e.loadScene("LoadingScene");
    for (int i = 0; i < 1000 && !LoadSceneBase::finished; ++i) {
        e.step(kDt);
    }
    RunBotOptions bot;
    bot.seed = seed;
    installRunBot(e, bot);
    if (!obstacleContacts) {
        engine::Physics::ignoreLayerCollision(engine::Layers::nameToLayer("Character"),
                                              engine::Layers::nameToLayer("Obstacle"));
    }
}

inline float RunnerZ() {
    GameNew* game = GameNew::Instance();
    return game ? game->RunnerPosition().z : 0.0f;
}

// With the obstacles out of the way the runner can still end up wedged in scenery it was
// never meant to reach (inside a train, say): lift it out a little further on.
inline void NudgeForward() {
    if (CharacterNew* c = CharacterNew::Instance()) {
        const glm::vec3 p = c->transform().position();
        c->transform().setPosition({p.x, p.y + 40, p.z + 60});
        c->z = p.z + 60;
    }
}

} // namespace bench
