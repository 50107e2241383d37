/*
 * Finds resources by loosely spelled names under one assets folder and loads them as text, bytes,
 * JSON or templates. Loaders go through find(), which builds an index of the folder on first need
 * and looks the normalised name up in it. The root, the index and the template cache live in one
 * shared state, so a new root clears the other two. Apart from that, a list of sweeps handed in by
 * asset caches is run to release entries nobody else holds.
 */
#include "engine/io/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/io/Json.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

namespace engine {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower() is undefined for negative values, so each char passes through unsigned char first.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct ResourceState {
    std::filesystem::path root;
    bool indexed = false;
    // lower-case relative path (with extension, '/' separators) -> real file
    std::unordered_map<std::string, std::filesystem::path> index;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
};

ResourceState& state() {
    static ResourceState s = [] {
        ResourceState r;
        // A variable that is set but empty counts as unset.
        if (const char* env = std::getenv("RUNNER_ASSETS"); env && *env) {
            r.root = env;
        } else {
            r.root = std::filesystem::path(RUNNER_SOURCE_DIR) / "assets";
        }
        return r;
    }();
    return s;
}

void buildIndex() {
    auto& s = state();
    if (s.indexed) {
        return;
    }
    // Set before the scan, so a missing folder is warned about once and not at each look-up;
    // clearCache() allows another try.
    s.indexed = true;
    s.index.clear();
    std::error_code ec;
    if (!std::filesystem::is_directory(s.root, ec)) {
        Log::warning(Log::format("resources: assets folder not found: ", s.root.string()));
        return;
    }
    // The error_code overloads keep the walk from throwing; when a step fails the walk ends and
    // the entries found so far stay.
    for (auto it = std::filesystem::recursive_directory_iterator(s.root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            auto rel = std::filesystem::relative(it->path(), s.root, ec).generic_string();
            // Root/Json/Upgrades.json is stored under "json/upgrades.json". emplace keeps the
            // first of two paths that differ only in case, and directory order is unspecified.
            s.index.emplace(lower(rel), it->path());
        }
    }
}

// Gives a name the form of the index keys, which are relative and so have no leading slash:
// "\Json\Upgrades" becomes "json/upgrades".
std::string normalise(std::string_view name) {
    std::string n = lower(name);
    std::replace(n.begin(), n.end(), '\\', '/');
    while (!n.empty() && n.front() == '/') {
        n.erase(n.begin());
    }
    return n;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

const std::filesystem::path& Resources::root() {
    return state().root;
}

void Resources::setRoot(std::filesystem::path root) {
    state().root = std::move(root);
    clearCache();
}

namespace {
// Built on the first call, so a sweep can be handed in while other static objects are still being
// constructed.
std::vector<std::function<int()>>& unusedAssetSweeps() {
    static std::vector<std::function<int()>> sweeps;
    return sweeps;
}
} // namespace

void Resources::addUnusedAssetSweep(std::function<int()> sweep) {
    unusedAssetSweeps().push_back(std::move(sweep));
}

int Resources::unloadUnusedAssets() {
    // A released asset may have been the last holder of another (a material of its shader and
    // textures), so sweep again until a pass frees nothing.
    int released = 0;
    // If pass one frees a material and pass two its textures, pass three frees nothing and ends
    // the loop. The cap bounds the work; anything left waits for the next call.
    for (int pass = 0; pass < 8; ++pass) {
        int freed = 0;
        // A sweep must not add another sweep, since growing the vector would invalidate this loop.
        for (auto& sweep : unusedAssetSweeps()) {
            freed += sweep();
        }
        released += freed;
        if (freed == 0) {
            break;
        }
    }
    return released;
}

void Resources::clearCache() {
    // The next find() scans the folder again. Templates already given out live on through their
    // holders' shared pointers.
    state().indexed = false;
    state().index.clear();
    state().templates.clear();
}

std::optional<std::filesystem::path> Resources::find(std::string_view name) {
    buildIndex();
    auto& index = state().index;
    std::string key = normalise(name);
    // The order decides between files that share a stem: "Json/Upgrades" takes upgrades.json
    // before upgrades.txt. The empty entry lets a name that already has its extension match.
    static const char* kExtensions[] = {"", ".json", ".txt", ".bytes", ".png", ".wav", ".ogg", ".ttf"};
    for (const char* ext : kExtensions) {
        auto it = index.find(key + ext);
        if (it != index.end()) {
            return it->second;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view name) {
    auto path = find(name);
    if (!path) {
        return std::nullopt;
    }
    return readFile(*path);
}

std::optional<std::vector<std::uint8_t>> Resources::loadBytes(std::string_view name) {
    auto text = loadText(name);
    if (!text) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<nlohmann::ordered_json> Resources::loadJson(std::string_view name) {
    auto path = find(name);
    if (!path) {
        return std::nullopt;
    }
    // Read from the path directly, because the parser is also given the path.
    auto text = readFile(*path);
    if (!text) {
        return std::nullopt;
    }
    return Json::tryParse(*text, path->string());
}

std::shared_ptr<const Template> Resources::loadTemplate(std::string_view name) {
    auto& cache = state().templates;
    std::string key = normalise(name);
    // Spellings that differ in case or slashes share an entry, but "json/upgrades" and
    // "json/upgrades.json" are cached apart.
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    auto path = find(name);
    auto json = loadJson(name);
    if (!path || !json) {
        // Failures are not cached, so a later call tries again.
        return nullptr;
    }
    auto t = std::make_shared<const Template>(path->string(), std::move(*json));
    cache.emplace(key, t);
    return t;
}

} // namespace engine
