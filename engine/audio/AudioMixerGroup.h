#pragma once

#include <memory>
#include <string>

namespace engine {

// One bus of an AudioMixer. Sources routed to a group play at the gain of the group
// and of every group above it.
class AudioMixerGroup {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kOpenCutoff = 22000.0f;

    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& name() const { return name_; }
    // The mixer's name: with the group's name, what a serialised source routes to.
    const std::string& mixerName() const { return mixerName_; }
    void setMixerName(std::string name) { mixerName_ = std::move(name); }
    // "Master/Sound": the names from the top group down.
    std::string path() const;
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }

    float volumeDb() const { return volumeDb_; }
    void setVolumeDb(float db);
    // Low-pass cutoff in hertz; kOpenCutoff and above leave the sound unfiltered.
    float lowpassCutoff() const { return cutoff_; }
    void setLowpassCutoff(float hertz);

    // Linear gain of this group times its parents'; -80 dB and below is silence.
    float gain() const;
    // The lowest cutoff on the way to the top group.
    float effectiveLowpassCutoff() const;
    // An offset added to this group's level, for the mixer's headroom.
    void setTrimDb(float db) { trimDb_ = db; }

    static float dbToGain(float db);

private:
    std::string name_;
    std::string mixerName_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0;
    float trimDb_ = 0;
    float cutoff_ = kOpenCutoff;
};

} // namespace engine
