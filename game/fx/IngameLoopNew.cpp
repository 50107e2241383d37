/*
 * Runs one looping audio source whose level is kept in musicVolume and pushed to it by
 * UpdateBackgroundMusic, so each change to the field needs that call. Play and Stop switch between
 * the clear in-game sound and the filtered menu sound. The MusicFader routines animate the same
 * field and can be started by another component, as FlybackLoopNew does. During the fade down
 * `infading` makes ChangeAudioClip park its clip in nextClip, which setNextClip later takes up.
 */
#include "game/fx/IngameLoopNew.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/fx/FadeCurves.h"
#include "game/fx/SettingsNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(IngameLoopNew);

namespace {
// The share of a fade that this frame covers; a zero or negative time gives 1, which completes the
// fade in one step.
float fraction(float seconds) {
    return seconds > 0 ? engine::Time::deltaTime() / seconds : 1.0f;
}
} // namespace

void IngameLoopNew::fields(engine::FieldVisitor& v) {
    v("bgclip", bgclipPath);
    v("menuMusicVolume", menuMusicVolume);
    v("fadeDownTime", fadeDownTime);
    v("ingameMusicVolume", ingameMusicVolume);
}

void IngameLoopNew::awake() {
    // A clip assigned before awake is kept, and the path is then ignored.
    if (!bgclip && !bgclipPath.empty()) {
        bgclip = engine::AudioClip::load(bgclipPath);
    }
    auto& source = gameObject().addComponent<engine::AudioSource>();
    filter_ =
        engine::Ref<engine::AudioLowPassFilter>(&gameObject().addComponent<engine::AudioLowPassFilter>());
    backgroundMusic = engine::Ref<engine::AudioSource>(&source);
    source.setClip(bgclip);
    musicVolume = ingameMusicVolume;
    UpdateBackgroundMusic();
    source.loop = true;
    source.spatialBlend = 0;
    SetGameSoundVolume();
    // The filter stays attached throughout; this flag alone decides whether it is heard, and true
    // means the clear sound.
    source.bypassEffects = true;
    source.play();
    infading = false;
}

void IngameLoopNew::SetGameSoundVolume() {
    engine::AudioListener::setVolume(SettingsNew::Instance().OptionSound() ? 1.0f : 0.0f);
}

void IngameLoopNew::UpdateBackgroundMusic() {
    if (backgroundMusic) {
        backgroundMusic->volume = musicVolume;
    }
}

void IngameLoopNew::Play() {
    // awake has already started the track, so the first Play lets it run on; later ones rewind to
    // the beginning.
    if (hasPlayedIntro) {
        if (backgroundMusic) {
            backgroundMusic->setTimeSamples(0);
        }
    } else {
        hasPlayedIntro = true;
    }
    if (backgroundMusic) {
        backgroundMusic->bypassEffects = true;
    }
    musicVolume = ingameMusicVolume;
    UpdateBackgroundMusic();
    ChangeAudioClip(bgclip);
}

void IngameLoopNew::Stop() {
    // Until the first Play this does nothing, so the loop keeps the clear sound and volume awake
    // gave it.
    if (!hasPlayedIntro) {
        return;
    }
    if (backgroundMusic) {
        backgroundMusic->bypassEffects = false;
    }
    musicVolume = menuMusicVolume;
    UpdateBackgroundMusic();
}

void IngameLoopNew::switchTo(const std::shared_ptr<engine::AudioClip>& clip) {
    if (backgroundMusic) {
        backgroundMusic->setClip(clip);
        backgroundMusic->play();
    }
}

void IngameLoopNew::ChangeAudioClip(const std::shared_ptr<engine::AudioClip>& clip) {
    // Asking for the clip already in the source must not restart it.
    if (!backgroundMusic || backgroundMusic->clip() == clip) {
        return;
    }
    if (infading) {
        nextClip = clip;
        return;
    }
    nextClip.reset();
    switchTo(clip);
}

void IngameLoopNew::ResetAudioClip() {
    ChangeAudioClip(bgclip);
}

void IngameLoopNew::setNextClip() {
    if (nextClip && backgroundMusic && nextClip != backgroundMusic->clip()) {
        switchTo(nextClip);
        nextClip.reset();
    }
}

engine::Routine IngameLoopNew::MusicFader(float fadeupTime, float pauseTime) {
    // The routine can outlive this component when another one runs it, so `me` is tested after
    // every wait before a member is touched.
    engine::Ref<IngameLoopNew> me(this);
    const float s = musicVolume;
    infading = true;
    for (float factor = 0; factor < 1; factor += fraction(fadeDownTime)) {
        musicVolume = (1 - FadeCurves::smoothstep(factor)) * s;
        UpdateBackgroundMusic();
        co_await engine::nextFrame();
        if (!me) {
            co_return;
        }
    }
    // The loop ends without writing the value for factor 1, so silence is set here.
    musicVolume = 0;
    UpdateBackgroundMusic();
    // Cleared before the pause, so a clip asked for during the pause switches at once and drops
    // the waiting one.
    infading = false;
    co_await engine::seconds(pauseTime);
    if (!me) {
        co_return;
    }
    setNextClip();
    for (float factor = 0; factor < 1;) {
        factor += fraction(fadeupTime);
        // ingameMusicVolume is read anew each frame, so a change to it during the rise moves the
        // target.
        musicVolume = FadeCurves::smoothstep(factor) * ingameMusicVolume;
        UpdateBackgroundMusic();
        co_await engine::nextFrame();
        if (!me) {
            co_return;
        }
    }
    musicVolume = ingameMusicVolume;
    UpdateBackgroundMusic();
}

engine::Routine IngameLoopNew::MusicFader(float fadeupTime) {
    engine::Ref<IngameLoopNew> me(this);
    for (float factor = 0;;) {
        factor += fraction(fadeupTime);
        if (factor >= 1) {
            musicVolume = ingameMusicVolume;
            UpdateBackgroundMusic();
            co_return;
        }
        // Closes a growing share of the gap that is left, so the rise is quicker than linear. From
        // 0.15 toward 0.3 with a factor of 0.5, the volume becomes 0.225.
        musicVolume += (ingameMusicVolume - musicVolume) * std::clamp(factor, 0.0f, 1.0f);
        UpdateBackgroundMusic();
        co_await engine::nextFrame();
        if (!me) {
            co_return;
        }
    }
}
