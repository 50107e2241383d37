/*
 * Turns WAV or Ogg Vorbis bytes, float samples or plain silence into 16-bit clips, and finds them
 * again by path. Two tables are involved: the cache owns loaded resources under lower-cased paths,
 * while the memory table only watches clips, each under a unique generated path. decode registers
 * its result as a memory clip, and load then replaces that path with the resource's own.
 * loadFolder passes each sound file through load, so it shares the same cache.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> clips;
    // A static initialiser runs once, so the map is handed to Resources a single time, on first
    // use and after it has been constructed. The comma expression turns the call into a value to
    // initialise with.
    static const bool sweepAdded = (Resources::addUnsharedSweep(clips), true);
    (void)sweepAdded;
    return clips;
}

// Weak pointers let a clip die with its last user. The counter only goes up, so two clips with the
// same name still get different paths.
struct MemoryClips {
    std::map<std::string, std::weak_ptr<AudioClip>> clips;
    unsigned long long next = 1;
};

MemoryClips& memoryClips() {
    static MemoryClips m;
    return m;
}

constexpr std::string_view kMemoryPrefix = "memory:";

std::string lowerCase(std::string_view text) {
    std::string out(text);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF,
    // which plain char can produce for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool looksLikeOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && bytes[0] == 'O' && bytes[1] == 'g' && bytes[2] == 'g' && bytes[3] == 'S';
}

std::optional<DecodedAudio> decodeVorbis(std::span<const std::uint8_t> bytes, std::string* error) {
    // The decoder takes its length as an int, so a larger size could not be passed on intact.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        *error = "file too large";
        return std::nullopt;
    }
    int channels = 0;
    int rate = 0;
    short* output = nullptr;
    int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    // stb_vorbis allocates the samples with malloc and leaves them to the caller. Owning them
    // before the checks frees them on the error return as well.
    std::unique_ptr<short, decltype(&std::free)> owned(output, &std::free);
    if (frames < 0 || !output || channels < 1 || rate <= 0) {
        *error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    // The device takes mono or stereo; further channels are dropped.
    DecodedAudio out;
    out.channels = std::min(channels, 2);
    out.frequency = rate;
    out.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(out.channels));
    for (std::size_t f = 0; f < static_cast<std::size_t>(frames); ++f) {
        for (std::size_t c = 0; c < static_cast<std::size_t>(out.channels); ++c) {
            // The two buffers have different strides. With six source channels, frame 2 channel 1
            // is read from index 13 and written to index 5.
            out.samples[f * static_cast<std::size_t>(out.channels) + c] =
                output[f * static_cast<std::size_t>(channels) + c];
        }
    }
    return out;
}

// The folder under the assets root whose path matches `folder` ignoring case.
std::optional<std::filesystem::path> findFolder(std::string_view folder) {
    // Walks down one path part at a time, since a case-sensitive file system cannot be asked for a
    // folder in another case. An empty `folder` gives the root itself.
    std::filesystem::path dir = Resources::root();
    std::string rest(folder);
    std::size_t pos = 0;
    while (pos <= rest.size()) {
        std::size_t slash = rest.find('/', pos);
        std::string part = rest.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? rest.size() + 1 : slash + 1;
        // Leading, doubled and trailing slashes leave empty parts, which do not change the folder.
        if (part.empty()) {
            continue;
        }
        std::error_code ec;
        std::optional<std::filesystem::path> match;
        // With the error code given, a folder that cannot be opened yields no entries instead of
        // throwing, and so ends as no match.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (entry.is_directory() && lowerCase(entry.path().filename().string()) == lowerCase(part)) {
                match = entry.path();
                break;
            }
        }
        if (!match) {
            return std::nullopt;
        }
        dir = *match;
    }
    return dir;
}

} // namespace

// Gives clips made in code a name that load() resolves while they live.
class AudioClipRegistry {
public:
    static std::shared_ptr<AudioClip> remember(std::shared_ptr<AudioClip> clip) {
        auto& m = memoryClips();
        // Entries of dead clips are cleared out here, whenever a new one is added, so the table
        // does not grow with every clip ever made.
        std::erase_if(m.clips, [](const auto& entry) { return entry.second.expired(); });
        // The first clip, if named beep, gets "memory:1/beep". The number alone makes it unique;
        // the name is there for readers.
        clip->resourcePath_ = std::string(kMemoryPrefix) + std::to_string(m.next++) + "/" + clip->name();
        m.clips.emplace(clip->resourcePath_, clip);
        return clip;
    }
    static void setPath(AudioClip& clip, std::string path) { clip.resourcePath_ = std::move(path); }
};

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)),
      frequency_(frequency > 0 ? frequency : 44100), data_(std::move(samples)) {
    // Only whole frames are kept: five stereo samples make two frames, and the fifth sample is cut
    // off. The frame count is also held within int.
    std::size_t frames = data_.size() / static_cast<std::size_t>(channels_);
    frames_ = static_cast<int>(std::min<std::size_t>(frames, INT_MAX));
    data_.resize(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, const std::vector<float>& samples,
                                                  int channels, int frequency) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // NaN and infinities become silence, as clamp would let NaN through to the integer
        // conversion.
        float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends in range and symmetric: 1 gives 32767, -1 gives -32767
        // and 0.5 rounds to 16384.
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return AudioClipRegistry::remember(
        std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(pcm)));
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, float seconds, int frequency) {
    frequency = frequency > 0 ? std::min(frequency, 384000) : 22050;
    // The limits on seconds and frequency keep the frame count at 1,382,400,000 or less, which
    // fits an int. Negative or non-finite lengths give an empty clip, and part frames are dropped:
    // half a second at 22050 is 11025 frames.
    double frames =
        std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, 3600.0) * frequency : 0;
    return AudioClipRegistry::remember(std::make_shared<AudioClip>(
        std::move(name), 1, frequency, std::vector<std::int16_t>(static_cast<std::size_t>(frames))));
}

std::shared_ptr<AudioClip> AudioClip::decode(std::string name, std::span<const std::uint8_t> bytes,
                                             std::string* error) {
    std::string reason;
    std::optional<DecodedAudio> decoded;
    // The format is told from the leading bytes, so a file's extension does not matter here.
    // `error` may be null and is written only on failure.
    if (WavDecoder::looksLikeWav(bytes)) {
        decoded = WavDecoder::decode(bytes, &reason);
    } else if (looksLikeOgg(bytes)) {
        decoded = decodeVorbis(bytes, &reason);
    } else {
        reason = "neither WAV nor Ogg Vorbis";
    }
    if (!decoded) {
        if (error) {
            *error = reason;
        }
        return nullptr;
    }
    return AudioClipRegistry::remember(std::make_shared<AudioClip>(
        std::move(name), decoded->channels, decoded->frequency, std::move(decoded->samples)));
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view resource) {
    // Memory paths are matched exactly as generated, before any lower-casing, and never reach the
    // disk or the cache. The result is null once the clip's last owner has let go.
    if (resource.starts_with(kMemoryPrefix)) {
        auto& m = memoryClips();
        auto it = m.clips.find(std::string(resource));
        return it == m.clips.end() ? nullptr : it->second.lock();
    }
    // Spellings that differ only in case share one clip, which keeps the path it was first loaded
    // by.
    std::string key = lowerCase(resource);
    auto& clips = cache();
    if (auto it = clips.find(key); it != clips.end()) {
        return it->second;
    }
    std::shared_ptr<AudioClip> clip;
    auto path = Resources::find(resource);
    auto bytes = path ? Resources::loadBytes(resource) : std::nullopt;
    if (!bytes) {
        Log::error(Log::format("Sound clip \"", resource, "\" not found"));
    } else {
        std::string error;
        clip = decode(path->stem().string(), *bytes, &error);
        if (clip) {
            // Replaces the memory path that decode gave the clip, so its path names the resource
            // it came from.
            AudioClipRegistry::setPath(*clip, std::string(resource));
        } else {
            Log::error(Log::format(path->string(), ": ", error));
        }
    }
    // Failures are cached too, so a missing clip is reported once, not every play.
    clips.emplace(key, clip);
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::loadFolder(std::string_view folder) {
    std::vector<std::shared_ptr<AudioClip>> out;
    auto dir = findFolder(folder);
    if (!dir) {
        return out;
    }
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
        std::string ext = lowerCase(entry.path().extension().string());
        if (entry.is_regular_file() && (ext == ".wav" || ext == ".ogg")) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting gives the same clip order on every run.
    std::sort(files.begin(), files.end());
    std::string base(folder);
    // Trailing slashes would otherwise double up with the one added below and make a second cache
    // key for the same clip.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    for (const auto& file : files) {
        // Asked for without the extension, as load takes a resource name. Files that fail to
        // decode are left out of the result.
        if (auto clip = load(base + "/" + file.stem().string())) {
            out.push_back(std::move(clip));
        }
    }
    return out;
}

void AudioClip::clearCache() {
    // Forgets remembered failures too, so the next load tries the disk again. Clips still held
    // elsewhere live on, and the memory table is untouched.
    cache().clear();
}

} // namespace engine
