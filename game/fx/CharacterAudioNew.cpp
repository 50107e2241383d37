/*
 * Listens to the runner, the run and the score boost, and answers each event with named clips from
 * the shared audio player. Start finds the sources, then subscribes; from there the handlers are
 * driven by the events alone and keep no state between calls. Jumps and rolls play two clips, the
 * selected character's voice and a common movement sound. The flypack pair is called directly
 * instead of through a subscription.
 */
#include "game/fx/CharacterAudioNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/CharactersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/TextFormatNew.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/run/GameNew.h"
#include "game/screens/SlideinPowerupHelperNew.h"
#include "game/track/HelmetNew.h"

ENGINE_REGISTER_COMPONENT(CharacterAudioNew);

namespace {
void play(const std::string& name) {
    AudioPlayerNew::instance().PlaySound(name, true);
}
} // namespace

void CharacterAudioNew::start() {
    helmet = &HelmetNew::Instance();
    CharacterNew* own = gameObject().getComponent<CharacterNew>();
    // A runner on this same object is preferred; the shared instance serves when the component
    // sits elsewhere.
    character = engine::Ref<CharacterNew>(own ? own : CharacterNew::Instance());
    game = engine::Ref<GameNew>(GameNew::Instance());
    // Must follow the lookups above: subscribe passes over the events of a null runner or game,
    // and is not run again later.
    subscribe();
    stumbleClips = {{CharacterBase::StumbleType::Normal, "mirva_Qx_stumble"},
                    {CharacterBase::StumbleType::Bush, "mirva_Qx_stumble_bush"},
                    {CharacterBase::StumbleType::Side, "mirva_Qx_stumble_side"}};
}

void CharacterAudioNew::onDestroy() {
    // The callbacks capture this, so their subscriptions must not outlive the component.
    subscriptions_.clear();
}

void CharacterAudioNew::subscribe() {
    // Handles, so that a runner destroyed with its scene leaves no callback behind.
    if (CharacterNew* c = character.get()) {
        subscriptions_.emplace_back(
            c->OnChangeTrack, c->OnChangeTrack.subscribe([this](CharacterBase::OnChangeTrackDirection d) {
                HandleOnChangeTrack(static_cast<int>(d));
            }));
        subscriptions_.emplace_back(c->OnJump, c->OnJump.subscribe([this] { HandleOnJump(); }));
        subscriptions_.emplace_back(c->OnRoll, c->OnRoll.subscribe([this] { HandleOnRoll(); }));
        subscriptions_.emplace_back(
            c->OnLanding, c->OnLanding.subscribe([this](engine::Transform& t) { HandleOnLanding(t); }));
        subscriptions_.emplace_back(
            c->OnStumble, c->OnStumble.subscribe(
                              [this](CharacterBase::StumbleType type, CharacterBase::StumbleHorizontalHit h,
                                     CharacterBase::StumbleVerticalHit v, std::string name) {
                                  HandleOnStumble(type, static_cast<int>(h), static_cast<int>(v), name);
                              }));
    }
    if (GameNew* g = game.get()) {
        subscriptions_.emplace_back(g->OnTurboHeadstartInput, g->OnTurboHeadstartInput.subscribe(
                                                                  [this] { HandleOnTurboHeadstartInput(); }));
    }
    // This event belongs to neither the runner nor the game, so it is subscribed even when both
    // are null.
    auto& boost = SlideinPowerupHelperNew::OnScoreBoostActivated();
    subscriptions_.emplace_back(boost, boost.subscribe([this] { HandleOnScoreBoostActivated(); }));
}

std::string CharacterAudioNew::VoiceOf(const char* pattern) {
    // Read at each call and not stored at start, so a change of character is heard at the next
    // jump or roll.
    const auto type = static_cast<CharactersNew::CharacterType>(PlayerInfoNew::Instance().currentCharacter());
    return TextFormatNew::Arg0(pattern, CharactersNew::CharacterTypeName(type));
}

void CharacterAudioNew::HandleOnChangeTrack(int) {
    // Pooled copies: two quick lane changes are heard as two overlapping dodges.
    AudioPlayerNew::instance().PlaySound(AudioPlayerNew::kDodgeSound, transform().position());
}

void CharacterAudioNew::HandleOnJump() {
    play(VoiceOf(kJumpVoice));
    const bool superShoes = game && game->HasSuperShoes();
    play(superShoes ? "mirva_Qx_superSneakers_jump" : "mirva_Qx_run_jump");
}

void CharacterAudioNew::HandleOnRoll() {
    play(VoiceOf(kRollVoice));
    play("mirva_Qx_run_roll");
}

void CharacterAudioNew::HandleOnLanding(engine::Transform&) {
    // A landing in the middle of a roll adds no sound of its own.
    if (character && character->IsRolling()) {
        return;
    }
    // The high landing needs an active helmet and a runner above ground; if either is missing, the
    // ordinary landing clip plays.
    const bool highBoard = helmet && helmet->IsActive && character && character->IsAboveGround();
    play(highBoard ? "mirva_Qx_H_land" : "mirva_Qx_landing");
}

void CharacterAudioNew::HandleOnStumble(CharacterBase::StumbleType stumbleType, int, int,
                                        const std::string&) {
    // A stumble type without an entry stays silent. Using find keeps the lookup from adding an
    // empty name to the map.
    auto it = stumbleClips.find(stumbleType);
    if (it != stumbleClips.end()) {
        play(it->second);
    }
}

void CharacterAudioNew::HandleOnTurboHeadstartInput() {
    play("mirva_Qx_turboheadstart");
}

void CharacterAudioNew::HandleOnScoreBoostActivated() {
    play("mirva_Qx_powerUp");
}

void CharacterAudioNew::FlypackOnStart(bool isHeadStart) {
    // A head start leaves out the power-up clip; its input event has a clip of its own in
    // HandleOnTurboHeadstartInput.
    if (!isHeadStart) {
        play("mirva_Qx_powerUp");
    }
    AudioPlayerNew::instance().PlaySound(kFlypackLoop, 0.5f, 0.5f, 1.0f);
}

void CharacterAudioNew::FlypackOnStop() {
    // The sound is stopped by name, so this must be the same constant that FlypackOnStart plays.
    AudioPlayerNew::instance().StopSound(kFlypackLoop);
    play("mirva_Qx_powerDown");
}
