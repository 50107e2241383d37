#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/run/CharacterNew.h"

#include <map>
#include <string>
#include <vector>

class GameNew;
class HelmetNew;

// Turns the runner's movements into sounds: one shared sound for each jump, roll,
// landing, stumble and lane change, and the selected character's voice on jumps and rolls.
class CharacterAudioNew : public engine::Component {
    ENGINE_COMPONENT(CharacterAudioNew)

    static constexpr const char* kJumpVoice = "jumpsh_{0}";
    static constexpr const char* kRollVoice = "rollsh_{0}";
    static constexpr const char* kFlypackLoop = "mirva_Qx_flyPack_mainLOOP";

    void start() override;
    void onDestroy() override;

    void HandleOnChangeTrack(int direction);
    void HandleOnJump();
    void HandleOnRoll();
    void HandleOnLanding(engine::Transform& landing);
    void HandleOnStumble(CharacterBase::StumbleType stumbleType, int horizontalHit, int verticalHit,
                         const std::string& colliderName);
    void HandleOnTurboHeadstartInput();
    void HandleOnScoreBoostActivated();
    // Not raised by anything in the game; kept for a flypack that wants its loop heard.
    void FlypackOnStart(bool isHeadStart);
    void FlypackOnStop();

    // The voice clip of the selected character ("jumpsh_WoodMan").
    static std::string VoiceOf(const char* pattern);

    engine::Ref<CharacterNew> character;
    engine::Ref<GameNew> game;
    HelmetNew* helmet = nullptr;
    std::map<CharacterBase::StumbleType, std::string> stumbleClips;

private:
    void subscribe();
    std::vector<engine::Subscription> subscriptions_;
};
