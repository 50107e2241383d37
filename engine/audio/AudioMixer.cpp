/*
 * Builds mixers from JSON, shares them through a cache and forwards exposed parameters to the
 * groups they control. load() tries the cache before it parses with fromJson(), which reads
 * headroom, groups and parameters in that order, since parameters look up groups that must already
 * exist. A parameter is only a named link to a group: setFloat() and getFloat() write and read the
 * group itself, so the mixer holds no second copy of a level.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <cmath>
#include <map>

namespace engine {
namespace {

// A null entry marks a resource that failed to load; it stays until add() replaces it or
// clearCache() empties the map.
std::map<std::string, std::shared_ptr<AudioMixer>>& cache() {
    static std::map<std::string, std::shared_ptr<AudioMixer>> mixers;
    return mixers;
}

// Returns false in every case, so a reader can report and leave in one statement. A null error
// pointer just drops the reason.
bool fail(std::string* error, std::string reason) {
    if (error) {
        *error = std::move(reason);
    }
    return false;
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Groups added before a bad entry stay in the mixer; fromJson() then discards the mixer as a
// whole.
bool readGroups(AudioMixer& mixer, const nlohmann::ordered_json& groups, std::string* error) {
    if (!groups.is_array()) {
        return fail(error, "\"groups\" must be a list");
    }
    for (const auto& g : groups) {
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
            return fail(error, "every group needs a \"name\"");
        }
        std::shared_ptr<AudioMixerGroup> parent;
        if (g.contains("parent")) {
            // The search sees only the groups added so far, hence parents first. It accepts paths
            // too, so "Master/Sound" can pick one of two groups named "Sound".
            if (!g["parent"].is_string() || !(parent = mixer.findGroup(g["parent"].get<std::string>()))) {
                return fail(error, "group \"" + g["name"].get<std::string>() +
                                       "\": unknown parent (parents come first)");
            }
        }
        mixer.addGroup(g["name"].get<std::string>(), parent);
    }
    return true;
}

bool readParameters(AudioMixer& mixer, const nlohmann::ordered_json& params, std::string* error) {
    if (!params.is_array()) {
        return fail(error, "\"parameters\" must be a list");
    }
    for (const auto& p : params) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("group") ||
            !p["group"].is_string()) {
            return fail(error, "every parameter needs a \"name\" and a \"group\"");
        }
        std::string name = p["name"].get<std::string>();
        auto group = mixer.findGroup(p["group"].get<std::string>());
        if (!group) {
            return fail(error, "parameter \"" + name + "\": unknown group");
        }
        std::string kind = p.value("kind", std::string("volume"));
        if (kind != "volume" && kind != "lowpass") {
            return fail(error, "parameter \"" + name + "\": kind must be \"volume\" or \"lowpass\"");
        }
        mixer.exposeParameter(name, group,
                              kind == "volume" ? AudioMixer::ParameterKind::Volume
                                               : AudioMixer::ParameterKind::LowpassCutoff);
        if (p.contains("value")) {
            if (!p["value"].is_number()) {
                return fail(error, "parameter \"" + name + "\": value must be a number");
            }
            mixer.setFloat(name, p["value"].get<float>());
        }
    }
    return true;
}

} // namespace

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

std::shared_ptr<AudioMixer> AudioMixer::fromJson(const nlohmann::ordered_json& json, std::string name,
                                                 std::string* error) {
    if (!json.is_object()) {
        fail(error, "a mixer is a JSON object");
        return nullptr;
    }
    auto mixer = std::make_shared<AudioMixer>(std::move(name));
    if (json.contains("headroomDb")) {
        if (!json["headroomDb"].is_number()) {
            fail(error, "\"headroomDb\" must be a number");
            return nullptr;
        }
        mixer->setHeadroomDb(json["headroomDb"].get<float>());
    }
    if (json.contains("groups") && !readGroups(*mixer, json["groups"], error)) {
        return nullptr;
    }
    if (json.contains("parameters") && !readParameters(*mixer, json["parameters"], error)) {
        return nullptr;
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::load(std::string_view resource) {
    std::string key(resource);
    auto& mixers = cache();
    if (auto it = mixers.find(key); it != mixers.end()) {
        return it->second;
    }
    std::shared_ptr<AudioMixer> mixer;
    if (auto json = Resources::loadJson(resource)) {
        std::string error;
        mixer = fromJson(*json, key, &error);
        if (!mixer) {
            Log::error(Log::format("Mixer \"", resource, "\": ", error));
        }
    } else {
        Log::error(Log::format("Mixer \"", resource, "\" not found"));
    }
    // Failures are stored as well, so a missing or malformed mixer costs one read and one log
    // line, not one for each source that asks.
    mixers.emplace(key, mixer);
    return mixer;
}

void AudioMixer::add(std::shared_ptr<AudioMixer> mixer) {
    if (mixer) {
        // Replaces any entry under that name, a null one included. Sources that already hold a
        // group of the old mixer keep it.
        cache()[mixer->name()] = mixer;
    }
}

void AudioMixer::clearCache() {
    // Drops only the cache's references. A group held by a source lives on together with its
    // parents, but the next load() builds a separate mixer whose parameters do not reach it.
    cache().clear();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::addGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), std::move(parent));
    group->setMixerName(name_);
    // Only top groups carry the headroom, because gain() multiplies up the tree: with -6 dB on
    // both "Master" and "Sound", a source in "Sound" would lose 12 dB.
    if (!group->parent()) {
        group->setTrimDb(headroomDb_);
    }
    groups_.push_back(group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::findMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    // The leading slash makes the tail match whole names: "Sound" finds "Master/Sound" but not
    // "Master/GameSound".
    std::string tail = "/" + std::string(subPath);
    for (const auto& g : groups_) {
        std::string path = g->path();
        if (g->name() == subPath || path == subPath || endsWith(path, tail)) {
            out.push_back(g);
        }
    }
    return out;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::findGroup(std::string_view subPath) const {
    auto all = findMatchingGroups(subPath);
    return all.empty() ? nullptr : all.front();
}

bool AudioMixer::exposeParameter(std::string name, std::shared_ptr<AudioMixerGroup> group,
                                 ParameterKind kind) {
    // Names are unique: a second exposure under a taken name is refused and the first link stands.
    if (!group || findParameter(name)) {
        return false;
    }
    parameters_.push_back(Parameter{std::move(name), std::move(group), kind});
    return true;
}

// The pointer leads into parameters_, so it must not be kept across a call to exposeParameter(),
// which can move the elements.
const AudioMixer::Parameter* AudioMixer::findParameter(std::string_view name) const {
    for (const auto& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

bool AudioMixer::setFloat(std::string_view parameter, float value) {
    const Parameter* p = findParameter(parameter);
    // The group setters ignore such values too, but without telling; the test here lets the caller
    // see that nothing changed.
    if (!p || !std::isfinite(value)) {
        return false;
    }
    if (p->kind == ParameterKind::Volume) {
        p->group->setVolumeDb(value);
    } else {
        p->group->setLowpassCutoff(value);
    }
    return true;
}

bool AudioMixer::getFloat(std::string_view parameter, float& value) const {
    const Parameter* p = findParameter(parameter);
    if (!p) {
        return false;
    }
    // Reads what the group kept, which can differ from what was set: a cutoff set to 5 Hz reads
    // back as 10.
    value = p->kind == ParameterKind::Volume ? p->group->volumeDb() : p->group->lowpassCutoff();
    return true;
}

void AudioMixer::setHeadroomDb(float db) {
    if (!std::isfinite(db)) {
        return;
    }
    headroomDb_ = db;
    // The trim is replaced, not added to, so repeated calls do not pile up. Groups added later
    // take headroomDb_ in addGroup().
    for (const auto& g : groups_) {
        if (!g->parent()) {
            g->setTrimDb(db);
        }
    }
}

} // namespace engine
