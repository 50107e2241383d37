#pragma once

#include "engine/core/Color.h"
#include "engine/render/Shader.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// A shader with its property values. Renderers share materials; copying one (the
// copy constructor, or MeshRenderer::material()) gives an independent instance.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    Material(const Material& other);
    Material& operator=(const Material& other);

    std::string name;
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void setShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    // "_Color" and "_MainTex", as every built-in shader reads them.
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& c) { setColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }

    void setFloat(const std::string& key, float value) { values_[key] = value; }
    void setColor(const std::string& key, const Color& c) { values_[key] = glm::vec4(c.r, c.g, c.b, c.a); }
    void setVector(const std::string& key, const glm::vec4& v) { values_[key] = v; }
    void setTexture(const std::string& key, std::shared_ptr<Texture> t) { values_[key] = std::move(t); }
    // The same by property identifier (Shader::propertyToId).
    void setFloat(int id, float value) { setFloat(Shader::propertyName(id), value); }
    void setColor(int id, const Color& c) { setColor(Shader::propertyName(id), c); }
    void setVector(int id, const glm::vec4& v) { setVector(Shader::propertyName(id), v); }
    void setTexture(int id, std::shared_ptr<Texture> t) {
        setTexture(Shader::propertyName(id), std::move(t));
    }
    float getFloat(int id) const { return getFloat(Shader::propertyName(id)); }
    Color getColor(int id) const { return getColor(Shader::propertyName(id)); }

    // Falls back to the global value of the same name, then 0 / black / null.
    float getFloat(std::string_view key) const;
    glm::vec4 getVector(std::string_view key) const;
    Color getColor(std::string_view key) const;
    std::shared_ptr<Texture> getTexture(std::string_view key) const;
    bool hasProperty(std::string_view key) const { return values_.count(key) != 0; }
    const std::map<std::string, ShaderValue, std::less<>>& values() const { return values_; }

    // The shader's queue unless set here.
    int renderQueue() const { return queue_ >= 0 ? queue_ : (shader_ ? shader_->renderQueue() : 2000); }
    void setRenderQueue(int queue) { queue_ = queue; }

    // Bumped by every copy so back ends can tell instances apart cheaply.
    unsigned id() const { return id_; }

    // "Materials/<name>" as JSON ({"shader","color","texture","renderQueue",
    // "properties":{name: number | [x,y,z,w]}}), or else a plain material on the
    // shader of that name. Shared; null (logged) when neither exists.
    static std::shared_ptr<Material> find(std::string_view name);
    static std::shared_ptr<Material> fromJson(const nlohmann::ordered_json& doc, std::string name);
    static std::shared_ptr<Material> defaultLit();

private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, ShaderValue, std::less<>> values_;
    int queue_ = -1;
    unsigned id_;
};

} // namespace engine
