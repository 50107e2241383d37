#pragma once

#include "engine/audio/AudioMixerGroup.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A tree of mixer groups with named, exposed parameters (group volumes in decibels,
// low-pass cutoffs in hertz). Sources routed to a group follow its parameters at
// once. A mixer asset is JSON:
//
//     {"headroomDb": 0,
//      "groups": [{"name": "Master"}, {"name": "Sound", "parent": "Master"}],
//      "parameters": [{"name": "Sound", "group": "Sound", "kind": "volume", "value": 0},
//                     {"name": "SoundCutoff", "group": "Sound", "kind": "lowpass"}]}
//
// headroomDb is added to the top groups' levels so an asset whose "on" levels are
// above 0 dB can still play at unity gain.
class AudioMixer {
public:
    enum class ParameterKind { Volume, LowpassCutoff };

    explicit AudioMixer(std::string name);

    // Null (and `error` naming the problem) when the document does not describe a mixer.
    static std::shared_ptr<AudioMixer> fromJson(const nlohmann::ordered_json& json, std::string name,
                                                std::string* error = nullptr);
    // A mixer resource ("Audio/GameMixer"), cached so all sources share one; null (and
    // one error line) when missing or malformed.
    static std::shared_ptr<AudioMixer> load(std::string_view resource);
    // Makes a mixer built in code findable by load() under its name.
    static void add(std::shared_ptr<AudioMixer> mixer);
    static void clearCache();

    const std::string& name() const { return name_; }
    // A group under `parent` (a top group when null).
    std::shared_ptr<AudioMixerGroup> addGroup(std::string name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }
    // Groups whose name or path is `subPath` or whose path ends with "/" + subPath,
    // in the order they were added.
    std::vector<std::shared_ptr<AudioMixerGroup>> findMatchingGroups(std::string_view subPath) const;
    std::shared_ptr<AudioMixerGroup> findGroup(std::string_view subPath) const;

    bool exposeParameter(std::string name, std::shared_ptr<AudioMixerGroup> group, ParameterKind kind);
    // False (and nothing changes) for a parameter that is not exposed or a value that
    // is not a number.
    bool setFloat(std::string_view parameter, float value);
    bool getFloat(std::string_view parameter, float& value) const;
    void setHeadroomDb(float db);

private:
    struct Parameter {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
        ParameterKind kind = ParameterKind::Volume;
    };
    const Parameter* findParameter(std::string_view name) const;

    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
    float headroomDb_ = 0;
};

} // namespace engine
