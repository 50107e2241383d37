// Synthesises the game's sound effects, voices and music loops from the recipes in
// assets/AudioSource and writes them as WAV files under assets/Audio, where the sound
// player finds them. Runs as part of the build; a recipe that cannot be read, names an
// unknown wave or note, or renders silence fails the build.
//
// sounds.json: {"rate": 22050, "folder": "Audio/Sound", "clips": [{"name", "length", "layers": [...]}]}
// A layer is one synthesised voice:
//   wave      sine | square | saw | triangle | noise | voice (saw through formant filters)
//   start     seconds into the clip; dur seconds (default: to the end of the clip)
//   freq      Hz or a note ("C5", "F#3"); to: the frequency reached at the end (exponential glide)
//   notes     ["E6:0.08", "B6:0.2"] played one after another from start (each retriggers env)
//   env       [attack, decay, sustain level, release] seconds / level; release ends at dur
//   gain, duty (square), lowpass / highpass (Hz), vibrato [Hz, semitones], tremolo [Hz, depth]
//   formants  [f1, f2, f3] Hz for the voice wave
//   repeat    [count, every seconds]: the layer again at those offsets, each quieter by fade
// voices.json: characters × phrases, each phrase a layer template whose freq is scaled by
// the character's pitch and whose formants by the character's formant scale; clip names are
// the phrase name with "{0}" replaced by the character's name.
// music.json: loops built from step patterns: bpm, steps (per bar), bars, tracks; a track is a
// layer template plus "pattern" (a list of bars, cycled; tokens per step: a note or chord
// "C4+E4+G4", "." rest, "-" hold) or "drum" (a name from the file's "drums" kit, each a
// layer with its own dur) with "x" hits. Tails wrap
// around the loop's end so the loop is seamless.

#include "engine/audio/WavEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPeak = 0.72f;

struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;

    // Level at time t of a note lasting `length` seconds.
    float at(float t, float length) const {
        float level = sustain;
        if (t < attack) {
            level = t / attack;
        } else if (t < attack + decay) {
            level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
        }
        const float releaseStart = length - release;
        if (t > releaseStart && release > 0) {
            level *= std::max(0.0f, (length - t) / release);
        }
        return std::max(0.0f, level);
    }
};

struct Layer {
    std::string wave = "sine";
    float start = 0;
    float dur = -1;
    float freq = 440;
    float to = -1;
    float gain = 0.5f;
    float duty = 0.5f;
    float lowpass = 0;
    float highpass = 0;
    float vibratoRate = 0;
    float vibratoDepth = 0;
    float tremoloRate = 0;
    float tremoloDepth = 0;
    std::vector<float> formants;
    Envelope env;
    int repeatCount = 1;
    float repeatEvery = 0;
    std::vector<std::pair<float, float>> notes; // frequency, seconds
};

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

float noteFrequency(const std::string& note) {
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        fail("not a note: " + note);
    }
    int semitone = kSemis[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) {
        fail("not a note: " + note);
    }
    const int octave = note[i] - '0';
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

float frequencyOf(const Json& v) {
    if (v.is_number()) {
        return v.get<float>();
    }
    if (v.is_string()) {
        return noteFrequency(v.get<std::string>());
    }
    fail("a frequency is a number or a note");
}

std::pair<float, float> pairOf(const Json& j, const char* key) {
    if (!j.contains(key)) {
        return {0, 0};
    }
    const Json& a = j.at(key);
    if (!a.is_array() || a.size() != 2) {
        fail(std::string(key) + " takes two numbers");
    }
    return {a[0].get<float>(), a[1].get<float>()};
}

Layer parseLayer(const Json& j) {
    Layer l;
    l.wave = j.value("wave", l.wave);
    static const std::vector<std::string> kWaves = {"sine", "square", "saw", "triangle", "noise", "voice"};
    if (std::find(kWaves.begin(), kWaves.end(), l.wave) == kWaves.end()) {
        fail("unknown wave " + l.wave);
    }
    l.start = j.value("start", 0.0f);
    l.dur = j.value("dur", -1.0f);
    if (j.contains("freq")) {
        l.freq = frequencyOf(j["freq"]);
    }
    if (j.contains("to")) {
        l.to = frequencyOf(j["to"]);
    }
    l.gain = j.value("gain", l.gain);
    l.duty = std::clamp(j.value("duty", l.duty), 0.05f, 0.95f);
    l.lowpass = j.value("lowpass", 0.0f);
    l.highpass = j.value("highpass", 0.0f);
    std::tie(l.vibratoRate, l.vibratoDepth) = pairOf(j, "vibrato");
    std::tie(l.tremoloRate, l.tremoloDepth) = pairOf(j, "tremolo");
    if (j.contains("formants")) {
        l.formants = j["formants"].get<std::vector<float>>();
    }
    if (j.contains("env")) {
        auto e = j["env"].get<std::vector<float>>();
        if (e.size() != 4) {
            fail("env takes attack, decay, sustain, release");
        }
        l.env = {std::max(e[0], 0.0005f), std::max(e[1], 0.0005f), e[2], std::max(e[3], 0.0f)};
    }
    if (j.contains("repeat")) {
        auto [count, every] = pairOf(j, "repeat");
        l.repeatCount = std::max(1, static_cast<int>(count));
        l.repeatEvery = every;
    }
    if (j.contains("notes")) {
        for (const auto& n : j["notes"]) {
            const std::string token = n.get<std::string>();
            const auto colon = token.find(':');
            if (colon == std::string::npos) {
                fail("a note step is NOTE:seconds, not " + token);
            }
            l.notes.emplace_back(noteFrequency(token.substr(0, colon)), std::stof(token.substr(colon + 1)));
        }
    }
    return l;
}

// A two-pole band-pass resonator: the vowel colour of the voice wave.
struct Resonator {
    float a1 = 0, a2 = 0, b0 = 0, y1 = 0, y2 = 0;
    Resonator(float centre, float bandwidth, float rate) {
        const float r = std::exp(-std::numbers::pi_v<float> * bandwidth / rate);
        a1 = 2 * r * std::cos(kTwoPi * centre / rate);
        a2 = -r * r;
        b0 = 1 - r;
    }
    float step(float x) {
        const float y = b0 * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

class Renderer {
public:
    Renderer(int rate, std::uint32_t seed) : rate_(rate), random_(seed) {}

    // Adds one note of `layer` from `at` seconds for `length` seconds, gliding from f0 to f1.
    void note(std::vector<float>& out, const Layer& layer, float at, float length, float f0, float f1,
              float gain, bool wrap) {
        const int first = static_cast<int>(at * static_cast<float>(rate_));
        const int count = static_cast<int>(length * static_cast<float>(rate_));
        const float fr = static_cast<float>(rate_);
        float phase = 0, low = 0, high = 0;
        std::vector<Resonator> formants;
        for (float f : layer.formants) {
            formants.emplace_back(f, 60 + f * 0.08f, fr);
        }
        std::uniform_real_distribution<float> white(-1.0f, 1.0f);
        const float lowA = layer.lowpass > 0 ? 1 - std::exp(-kTwoPi * layer.lowpass / fr) : 1;
        const float highA = layer.highpass > 0 ? 1 - std::exp(-kTwoPi * layer.highpass / fr) : 0;
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / fr;
            const float progress = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
            float f = f0 * std::pow(f1 / f0, progress);
            if (layer.vibratoDepth != 0) {
                f *= std::pow(2.0f, layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t) / 12.0f);
            }
            phase += f / fr;
            phase -= std::floor(phase);
            float s = oscillator(layer, phase, white);
            for (auto& r : formants) {
                s = r.step(s) * 4.0f;
            }
            low += lowA * (s - low);
            s = low;
            high += highA * (s - high);
            s -= high;
            float level = layer.env.at(t, length) * gain;
            if (layer.tremoloDepth != 0) {
                level *= 1 - layer.tremoloDepth * 0.5f * (1 + std::sin(kTwoPi * layer.tremoloRate * t));
            }
            int index = first + i;
            if (wrap) {
                index %= static_cast<int>(out.size());
            } else if (index >= static_cast<int>(out.size())) {
                break;
            }
            out[static_cast<std::size_t>(index)] += s * level;
        }
    }

    void layer(std::vector<float>& out, const Layer& l, float clipLength, bool wrap) {
        for (int r = 0; r < l.repeatCount; ++r) {
            const float offset = l.start + static_cast<float>(r) * l.repeatEvery;
            const float fade = 1.0f - 0.6f * static_cast<float>(r) / static_cast<float>(l.repeatCount);
            if (!l.notes.empty()) {
                float at = offset;
                for (auto [f, seconds] : l.notes) {
                    note(out, l, at, seconds, f, f, l.gain * fade, wrap);
                    at += seconds;
                }
                continue;
            }
            const float length = l.dur > 0 ? l.dur : clipLength - offset;
            note(out, l, offset, length, l.freq, l.to > 0 ? l.to : l.freq, l.gain * fade, wrap);
        }
    }

private:
    float oscillator(const Layer& l, float phase, std::uniform_real_distribution<float>& white) {
        if (l.wave == "sine") {
            return std::sin(kTwoPi * phase);
        }
        if (l.wave == "square") {
            return phase < l.duty ? 1.0f : -1.0f;
        }
        if (l.wave == "saw" || l.wave == "voice") {
            return 2 * phase - 1;
        }
        if (l.wave == "triangle") {
            return 4 * std::fabs(phase - 0.5f) - 1;
        }
        return white(random_);
    }

    int rate_;
    std::mt19937 random_;
};

std::uint32_t seedOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h = (h ^ c) * 16777619u;
    }
    return h;
}

// Scales to a common peak so every clip sits at the same loudness; silence fails.
std::vector<std::int16_t> finish(const std::string& name, std::vector<float> samples, float peak) {
    float max = 0;
    for (float s : samples) {
        max = std::max(max, std::fabs(s));
    }
    if (max < 1e-4f) {
        fail(name + " renders silence");
    }
    std::vector<std::int16_t> out(samples.size());
    const float scale = peak / max * 32767.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * scale, -32767.0f, 32767.0f)));
    }
    return out;
}

struct Output {
    fs::path folder;
    int rate = 22050;
    int written = 0;

    void write(const std::string& name, std::vector<float> samples, float peak = kPeak) {
        auto pcm = finish(name, std::move(samples), peak);
        if (!engine::WavEncoder::write(folder / (name + ".wav"), pcm, 1, rate)) {
            fail("cannot write " + (folder / (name + ".wav")).string());
        }
        ++written;
    }
};

Json readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        fail("cannot read " + file.string());
    }
    try {
        return Json::parse(in);
    } catch (const std::exception& e) {
        fail(file.string() + ": " + e.what());
    }
}

Output outputFor(const fs::path& assets, const Json& recipe) {
    Output out;
    out.rate = recipe.value("rate", 22050);
    out.folder = assets / recipe.value("folder", std::string("Audio/Sound"));
    fs::create_directories(out.folder);
    return out;
}

void buildSounds(const fs::path& assets, const Json& recipe) {
    Output out = outputFor(assets, recipe);
    for (const auto& clip : recipe.at("clips")) {
        const std::string name = clip.at("name");
        const float length = clip.at("length");
        std::vector<float> samples(static_cast<std::size_t>(length * static_cast<float>(out.rate)));
        Renderer renderer(out.rate, seedOf(name));
        for (const auto& layer : clip.at("layers")) {
            renderer.layer(samples, parseLayer(layer), length, false);
        }
        out.write(name, std::move(samples), clip.value("peak", kPeak));
    }
    std::cout << "soundbuild: " << out.written << " sounds in " << out.folder.string() << "\n";
}

void buildVoices(const fs::path& assets, const Json& recipe) {
    Output out = outputFor(assets, recipe);
    for (const auto& character : recipe.at("characters")) {
        const std::string who = character.at("name");
        const float pitch = character.at("pitch");
        const float formantScale = character.value("formantScale", 1.0f);
        for (const auto& phrase : recipe.at("phrases")) {
            std::string name = phrase.at("name");
            name.replace(name.find("{0}"), 3, who);
            const float length = phrase.at("length");
            std::vector<float> samples(static_cast<std::size_t>(length * static_cast<float>(out.rate)));
            Renderer renderer(out.rate, seedOf(name));
            for (const auto& layerJson : phrase.at("layers")) {
                Layer l = parseLayer(layerJson);
                l.freq *= pitch;
                l.to = l.to > 0 ? l.to * pitch : -1;
                for (auto& n : l.notes) {
                    n.first *= pitch;
                }
                for (float& f : l.formants) {
                    f *= formantScale;
                }
                renderer.layer(samples, l, length, false);
            }
            out.write(name, std::move(samples));
        }
    }
    std::cout << "soundbuild: " << out.written << " voices in " << out.folder.string() << "\n";
}

// The drum kit of music.json: {"kick": {layer}, ...}, each hit a layer of its own length.
std::map<std::string, Layer> drumKit(const Json& recipe) {
    std::map<std::string, Layer> kit;
    if (recipe.contains("drums")) {
        for (const auto& [name, layer] : recipe["drums"].items()) {
            kit[name] = parseLayer(layer);
            if (kit[name].dur <= 0) {
                fail("drum " + name + " needs a dur");
            }
        }
    }
    return kit;
}

std::vector<std::string> tokens(const std::string& bar) {
    std::istringstream in(bar);
    std::vector<std::string> out;
    for (std::string t; in >> t;) {
        out.push_back(t);
    }
    return out;
}

std::vector<std::string> splitChord(const std::string& token) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t plus; (plus = token.find('+', from)) != std::string::npos; from = plus + 1) {
        out.push_back(token.substr(from, plus - from));
    }
    out.push_back(token.substr(from));
    return out;
}

void renderTrack(Renderer& renderer, std::vector<float>& samples, const Json& track, int steps, int bars,
                 float step, const std::map<std::string, Layer>& kit) {
    const bool drum = track.contains("drum");
    Layer base;
    if (drum) {
        auto it = kit.find(track["drum"].get<std::string>());
        if (it == kit.end()) {
            fail("unknown drum " + track["drum"].get<std::string>());
        }
        base = it->second;
    } else {
        base = parseLayer(track);
    }
    if (drum && track.contains("gain")) {
        base.gain = track["gain"];
    }
    std::vector<std::string> pattern;
    if (track.at("pattern").is_string()) {
        pattern.push_back(track["pattern"]);
    } else {
        pattern = track["pattern"].get<std::vector<std::string>>();
    }
    for (int bar = 0; bar < bars; ++bar) {
        auto cells = tokens(pattern[static_cast<std::size_t>(bar) % pattern.size()]);
        if (static_cast<int>(cells.size()) != steps) {
            fail("a bar has " + std::to_string(cells.size()) + " steps, not " + std::to_string(steps));
        }
        for (int s = 0; s < steps; ++s) {
            const std::string& cell = cells[static_cast<std::size_t>(s)];
            if (cell == "." || cell == "-") {
                continue;
            }
            int held = 1;
            while (s + held < steps && cells[static_cast<std::size_t>(s + held)] == "-") {
                ++held;
            }
            const float at = static_cast<float>(bar * steps + s) * step;
            Layer l = base;
            const float length = drum ? l.dur : static_cast<float>(held) * step;
            if (drum) {
                if (cell != "x") {
                    fail("a drum step is x, . or -");
                }
                renderer.note(samples, l, at, length, l.freq, l.to > 0 ? l.to : l.freq, l.gain, true);
                continue;
            }
            for (const auto& n : splitChord(cell)) {
                const float f = noteFrequency(n);
                renderer.note(samples, l, at, length + l.env.release, f, f, l.gain, true);
            }
        }
    }
}

void buildMusic(const fs::path& assets, const Json& recipe) {
    Output out = outputFor(assets, recipe);
    const auto kit = drumKit(recipe);
    for (const auto& loop : recipe.at("loops")) {
        const std::string name = loop.at("name");
        const float bpm = loop.at("bpm");
        const int steps = loop.value("steps", 16);
        const int bars = loop.value("bars", 4);
        if (bpm <= 0 || steps <= 0 || bars <= 0) {
            fail(name + ": bpm, steps and bars must be positive");
        }
        const float step = 240.0f / bpm / static_cast<float>(steps);
        std::vector<float> samples(
            static_cast<std::size_t>(step * static_cast<float>(steps * bars) * static_cast<float>(out.rate)));
        Renderer renderer(out.rate, seedOf(name));
        for (const auto& track : loop.at("tracks")) {
            renderTrack(renderer, samples, track, steps, bars, step, kit);
        }
        out.write(name, std::move(samples), 0.6f);
    }
    std::cout << "soundbuild: " << out.written << " music loops in " << out.folder.string() << "\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundbuild <assets folder>\n";
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path source = assets / "AudioSource";
    try {
        buildSounds(assets, readJson(source / "sounds.json"));
        buildVoices(assets, readJson(source / "voices.json"));
        buildMusic(assets, readJson(source / "music.json"));
    } catch (const std::exception& e) {
        std::cerr << "soundbuild: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
