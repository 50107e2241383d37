/*
 * Holds shader values by name and builds materials from JSON or straight from a shader. A getter
 * looks in the material's own values first and turns to the shader globals only when the name is
 * absent there. find hands out shared instances from a cache behind a lock, so changing a found
 * material changes it for its other holders too; copying gives a separate one with its own id.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Texture.h"

#include <atomic>
#include <mutex>

namespace engine {
namespace {

unsigned nextId() {
    // Atomic, so materials made on different threads still get different ids.
    static std::atomic<unsigned> counter{1};
    return counter++;
}

glm::vec4 readVector(const nlohmann::ordered_json& j, glm::vec4 fallback) {
    if (!j.is_array()) {
        return fallback;
    }
    // Elements that are missing or not numbers keep the fallback's component: [1, 0.5] over (0, 0,
    // 0, 1) gives (1, 0.5, 0, 1). Elements past the fourth are ignored.
    for (std::size_t i = 0; i < 4 && i < j.size(); ++i) {
        if (j[i].is_number()) {
            fallback[static_cast<int>(i)] = j[i].get<float>();
        }
    }
    return fallback;
}

} // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string materialName)
    : name(std::move(materialName)), shader_(std::move(shader)), id_(nextId()) {
    // Gives the material its own "_Color", so a global of that name does not show through.
    setColor(Color::white());
}

Material::Material(const Material& other)
    : name(other.name), shader_(other.shader_), values_(other.values_), queue_(other.queue_), id_(nextId()) {}

Material& Material::operator=(const Material& other) {
    if (this != &other) {
        name = other.name;
        shader_ = other.shader_;
        values_ = other.values_;
        queue_ = other.queue_;
        // The contents changed, so the old id must not go on standing for them.
        id_ = nextId();
    }
    return *this;
}

float Material::getFloat(std::string_view key) const {
    auto it = values_.find(key);
    // Only an absent name reaches the globals; a value stored here with another type does not.
    if (it == values_.end()) {
        return Shader::getGlobalFloat(std::string(key));
    }
    if (auto* f = std::get_if<float>(&it->second)) {
        return *f;
    }
    if (auto* v = std::get_if<glm::vec4>(&it->second)) {
        return v->x;
    }
    return 0;
}

glm::vec4 Material::getVector(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return Shader::getGlobalVector(std::string(key));
    }
    if (auto* v = std::get_if<glm::vec4>(&it->second)) {
        return *v;
    }
    if (auto* f = std::get_if<float>(&it->second)) {
        // A single number fills all four components, alpha included: 0.5 reads as (0.5, 0.5, 0.5,
        // 0.5).
        return glm::vec4(*f);
    }
    return glm::vec4(0);
}

Color Material::getColor(std::string_view key) const {
    glm::vec4 v = getVector(key);
    return {v.x, v.y, v.z, v.w};
}

std::shared_ptr<Texture> Material::getTexture(std::string_view key) const {
    auto it = values_.find(key);
    const ShaderValue* value = it != values_.end() ? &it->second : nullptr;
    if (!value) {
        auto g = Shader::globals().find(key);
        value = g != Shader::globals().end() ? &g->second : nullptr;
    }
    if (value) {
        if (auto* t = std::get_if<std::shared_ptr<Texture>>(value)) {
            return *t;
        }
    }
    return nullptr;
}

std::shared_ptr<Material> Material::fromJson(const nlohmann::ordered_json& doc, std::string materialName) {
    if (!doc.is_object()) {
        return nullptr;
    }
    std::string shaderName = doc.value("shader", std::string("Lit"));
    auto shader = Shader::find(shaderName);
    if (!shader) {
        return nullptr;
    }
    auto m = std::make_shared<Material>(shader, std::move(materialName));
    if (doc.contains("color")) {
        glm::vec4 c = readVector(doc["color"], glm::vec4(1));
        m->setVector("_Color", c);
    }
    if (doc.contains("texture") && doc["texture"].is_string()) {
        auto tex = Texture::find(doc["texture"].get<std::string>());
        if (!tex) {
            Log::warning(
                Log::format("Material \"", m->name, "\": texture ", doc["texture"].dump(), " not found"));
        }
        // Set even when the lookup failed: the stored null keeps getTexture from falling back to a
        // global "_MainTex".
        m->setMainTexture(tex);
    }
    if (doc.contains("renderQueue") && doc["renderQueue"].is_number_integer()) {
        m->setRenderQueue(doc["renderQueue"].get<int>());
    }
    if (doc.contains("properties") && doc["properties"].is_object()) {
        for (auto& [key, value] : doc["properties"].items()) {
            if (value.is_number()) {
                m->setFloat(key, value.get<float>());
            } else if (value.is_array()) {
                m->setVector(key, readVector(value, glm::vec4(0, 0, 0, 1)));
            } else if (value.is_string()) {
                m->setTexture(key, Texture::find(value.get<std::string>()));
            }
        }
    }
    return m;
}

std::shared_ptr<Material> Material::find(std::string_view materialName) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
    static const bool sweepAdded = (Resources::addUnsharedSweep(lock, cache), true);
    (void)sweepAdded;
    // Held through loading as well, so two threads asking for one name do not build it twice.
    // Nothing called below may come back into find, as the mutex is not recursive.
    std::lock_guard guard(lock);
    if (auto it = cache.find(materialName); it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<Material> m;
    // Once the JSON loads, the shader of the same name is not tried, even if fromJson returns
    // null.
    if (auto doc = Resources::loadJson("Materials/" + std::string(materialName))) {
        m = fromJson(*doc, std::string(materialName));
    } else if (auto shader = Shader::find(materialName)) {
        m = std::make_shared<Material>(shader, std::string(materialName));
    }
    // A failure is not cached, so the next call tries again and logs again.
    if (!m) {
        Log::error(Log::format("Material \"", materialName, "\" not found"));
        return nullptr;
    }
    cache.emplace(std::string(materialName), m);
    return m;
}

std::shared_ptr<Material> Material::defaultLit() {
    static std::shared_ptr<Material> m = find("Lit");
    return m;
}

} // namespace engine
