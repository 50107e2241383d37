/*
 * Works out a group's path, gain and cutoff by walking up its parents on each call. Nothing is
 * cached, so a change to a parent reaches its children at the next query.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

std::string AudioMixerGroup::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void AudioMixerGroup::setVolumeDb(float db) {
    if (std::isfinite(db)) {
        volumeDb_ = db;
    }
}

void AudioMixerGroup::setLowpassCutoff(float hertz) {
    if (std::isfinite(hertz)) {
        cutoff_ = std::clamp(hertz, 10.0f, kOpenCutoff);
    }
}

float AudioMixerGroup::dbToGain(float db) {
    // Written as a negation so that NaN also gives zero gain.
    if (!(db > kSilentDb)) {
        return 0;
    }
    // Beyond +40 dB is no mixing level but a typo; keep the gain finite and sane.
    return std::pow(10.0f, std::min(db, 40.0f) / 20.0f);
}

float AudioMixerGroup::gain() const {
    // Silence is judged before the trim: a group at -80 dB stays silent under +10 dB of headroom.
    float own = volumeDb_ <= kSilentDb ? 0.0f : dbToGain(volumeDb_ + trimDb_);
    return parent_ ? own * parent_->gain() : own;
}

float AudioMixerGroup::effectiveLowpassCutoff() const {
    return parent_ ? std::min(cutoff_, parent_->effectiveLowpassCutoff()) : cutoff_;
}

} // namespace engine
