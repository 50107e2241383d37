#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Texture.h"

#include <charconv>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

namespace engine {
namespace {

std::map<std::string, ShaderValue, std::less<>>& globalStore() {
    static std::map<std::string, ShaderValue, std::less<>> store;
    return store;
}

} // namespace

Shader::Shader(std::string name, std::string source) : name_(std::move(name)), source_(std::move(source)) {
    readPragmas();
}

void Shader::readPragmas() {
    std::istringstream in(source_);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string hash, key, value;
        words >> hash >> key >> value;
        if (hash != "#pragma") {
            continue;
        }
        if (key == "queue") {
            // from_chars leaves q alone when there is no number, so a bad value keeps the queue
            // set so far. Trailing text is ignored: "3000x" gives 3000.
            int q = queue_;
            std::from_chars(value.data(), value.data() + value.size(), q);
            queue_ = q;
        } else if (key == "blend") {
            // An unknown or missing value turns blending off.
            blend_ = value == "alpha"      ? BlendMode::Alpha
                     : value == "add"      ? BlendMode::Additive
                     : value == "multiply" ? BlendMode::Multiply
                                           : BlendMode::Off;
        } else if (key == "zwrite") {
            // Anything but "off" turns depth writes on, whereas ztest below needs exactly
            // "always".
            zWrite_ = value != "off";
        } else if (key == "ztest") {
            zTestAlways_ = value == "always";
        } else if (key == "cull") {
            cull_ = value == "off" ? CullMode::Off : value == "front" ? CullMode::Front : CullMode::Back;
        }
    }
}

std::shared_ptr<Shader> Shader::find(std::string_view name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> cache;
    static std::set<std::string, std::less<>> missing;
    // A static initialiser, so the cache is registered for sweeping once, on the first call.
    static const bool sweepAdded = (Resources::addUnsharedSweep(lock, cache), true);
    (void)sweepAdded;
    // Held while loading too, so two threads asking for the same name do not both load it.
    std::lock_guard guard(lock);
    if (auto it = cache.find(name); it != cache.end()) {
        return it->second;
    }
    std::string path = "Shaders/" + std::string(name) + ".glsl";
    auto text = Resources::loadText(path);
    if (!text) {
        // Only the message is limited to once per name. The load is tried again on each call, so a
        // shader that turns up later is found.
        if (missing.insert(std::string(name)).second) {
            Log::error(Log::format("Shader \"", name, "\" not found (", path, ")"));
        }
        return nullptr;
    }
    auto shader = std::make_shared<Shader>(std::string(name), std::move(*text));
    cache.emplace(std::string(name), shader);
    return shader;
}

namespace {

struct PropertyIds {
    std::mutex lock;
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};

PropertyIds& propertyIds() {
    static PropertyIds table;
    return table;
}

} // namespace

int Shader::propertyToId(std::string_view name) {
    auto& t = propertyIds();
    std::lock_guard guard(t.lock);
    if (auto it = t.ids.find(name); it != t.ids.end()) {
        return it->second;
    }
    // The id is the name's index in names: the first name gets 0, the second 1. Names are not
    // removed, so an id stays valid for the whole run.
    int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::propertyName(int id) {
    static const std::string empty;
    auto& t = propertyIds();
    std::lock_guard guard(t.lock);
    // The negative test comes first, as the cast would turn -1 into a huge index.
    if (id < 0 || static_cast<std::size_t>(id) >= t.names.size()) {
        return empty;
    }
    return t.names[static_cast<std::size_t>(id)];
}

void Shader::setGlobalFloat(const std::string& name, float value) {
    globalStore()[name] = value;
}
void Shader::setGlobalColor(const std::string& name, const Color& c) {
    // Stored as a plain vector, so a colour can be read back through getGlobalVector and the
    // reverse.
    globalStore()[name] = glm::vec4(c.r, c.g, c.b, c.a);
}
void Shader::setGlobalVector(const std::string& name, const glm::vec4& value) {
    globalStore()[name] = value;
}
void Shader::setGlobalTexture(const std::string& name, std::shared_ptr<Texture> value) {
    globalStore()[name] = std::move(value);
}

float Shader::getGlobalFloat(const std::string& name) {
    auto it = globalStore().find(name);
    if (it == globalStore().end()) {
        return 0;
    }
    if (auto* f = std::get_if<float>(&it->second)) {
        return *f;
    }
    // A vector read as a float gives its x. A missing name or a texture gives 0.
    if (auto* v = std::get_if<glm::vec4>(&it->second)) {
        return v->x;
    }
    return 0;
}

glm::vec4 Shader::getGlobalVector(const std::string& name) {
    auto it = globalStore().find(name);
    if (it == globalStore().end()) {
        return glm::vec4(0);
    }
    if (auto* v = std::get_if<glm::vec4>(&it->second)) {
        return *v;
    }
    if (auto* f = std::get_if<float>(&it->second)) {
        // A float fills all four parts: 0.5 reads as (0.5, 0.5, 0.5, 0.5), so as a colour its
        // alpha is 0.5 too.
        return glm::vec4(*f);
    }
    return glm::vec4(0);
}

Color Shader::getGlobalColor(const std::string& name) {
    // A name that was not set gives black with alpha 0, not opaque black.
    glm::vec4 v = getGlobalVector(name);
    return {v.x, v.y, v.z, v.w};
}

const std::map<std::string, ShaderValue, std::less<>>& Shader::globals() {
    return globalStore();
}
void Shader::clearGlobals() {
    globalStore().clear();
}

} // namespace engine
