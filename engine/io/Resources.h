#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Template;

// The game's resources under assets/. A resource is named by its path without
// extension ("Json/Upgrades", "Prefabs/screens/FrontUI"); names are looked up without
// regard to letter case, because the game's own code spells them inconsistently.
class Resources {
public:
    // The assets folder: $RUNNER_ASSETS, else the source tree's assets/.
    static const std::filesystem::path& root();
    static void setRoot(std::filesystem::path root);

    // The file for a resource name, trying the name as given and then with each of the
    // usual extensions (.json, .txt, .bytes, .png, .wav, .ogg, .ttf).
    static std::optional<std::filesystem::path> find(std::string_view name);
    // Text of a resource; nothing when it is missing (no log: callers decide).
    static std::optional<std::string> loadText(std::string_view name);
    static std::optional<std::vector<std::uint8_t>> loadBytes(std::string_view name);
    // Parsed JSON; nothing (and an error naming the file and position) when it does not parse.
    static std::optional<nlohmann::ordered_json> loadJson(std::string_view name);
    // An object template, cached; null when missing or not JSON.
    static std::shared_ptr<const Template> loadTemplate(std::string_view name);
    // Forgets cached templates and the file index (after assets change on disk).
    static void clearCache();

    // Lets go of every cached asset (textures, meshes, materials, shaders, sound and
    // animation clips) that nothing outside its cache holds any more, so its memory goes
    // and the next look-up loads it again. Returns how many were released.
    static int unloadUnusedAssets();
    // Each asset cache hands in, once, a sweep that releases its unused entries and counts them.
    static void addUnusedAssetSweep(std::function<int()> sweep);

    // The sweep of a cache of shared assets: entries only the cache holds go. Remembered
    // misses (null entries) stay, so a missing asset is not searched for again.
    template <class Map> static int releaseUnshared(Map& cache) {
        int released = 0;
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second && it->second.use_count() == 1) {
                it = cache.erase(it);
                ++released;
            } else {
                ++it;
            }
        }
        return released;
    }
    // Hands in the sweep of such a cache, guarded by the cache's own lock when it has one.
    template <class Map> static void addUnsharedSweep(Map& cache) {
        addUnusedAssetSweep([&cache] { return releaseUnshared(cache); });
    }
    template <class Map> static void addUnsharedSweep(std::mutex& lock, Map& cache) {
        addUnusedAssetSweep([&lock, &cache] {
            std::lock_guard held(lock);
            return releaseUnshared(cache);
        });
    }
};

} // namespace engine
