#pragma once

#include "engine/core/Color.h"
#include "engine/render/GpuResource.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Texture;

enum class BlendMode { Off, Alpha, Additive, Multiply };
enum class CullMode { Back, Front, Off };

// A float, a vector (colours are vectors) or a texture, as shaders take them.
using ShaderValue = std::variant<float, glm::vec4, std::shared_ptr<Texture>>;

// A GPU program by name. The GLSL lives in assets/Shaders/<name>.glsl as one file
// with VERTEX and FRAGMENT sections (#ifdef VERTEX ... #endif); `#pragma` lines set
// the render state: `queue N`, `blend off|alpha|add|multiply`, `zwrite off`,
// `ztest always`, `cull off|front`.
class Shader {
public:
    Shader(std::string name, std::string source);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }
    const std::string& source() const { return source_; }
    int renderQueue() const { return queue_; }
    BlendMode blend() const { return blend_; }
    bool zWrite() const { return zWrite_; }
    bool zTestAlways() const { return zTestAlways_; }
    CullMode cull() const { return cull_; }

    // The shader with this name, cached; null (logged once) when there is no such file.
    static std::shared_ptr<Shader> find(std::string_view name);

    // A stable number for a property name, for code that looks names up once; the
    // same name always gives the same number within a run.
    static int propertyToId(std::string_view name);
    // The name behind an identifier; empty for one never handed out.
    static const std::string& propertyName(int id);

    // Values every shader sees unless its material sets the same name.
    static void setGlobalFloat(const std::string& name, float value);
    static void setGlobalColor(const std::string& name, const Color& value);
    static void setGlobalVector(const std::string& name, const glm::vec4& value);
    static void setGlobalTexture(const std::string& name, std::shared_ptr<Texture> value);
    static void setGlobalFloat(int id, float value) { setGlobalFloat(propertyName(id), value); }
    static void setGlobalColor(int id, const Color& value) { setGlobalColor(propertyName(id), value); }
    static void setGlobalVector(int id, const glm::vec4& value) { setGlobalVector(propertyName(id), value); }
    static float getGlobalFloat(const std::string& name);
    static glm::vec4 getGlobalVector(const std::string& name);
    static Color getGlobalColor(const std::string& name);
    static const std::map<std::string, ShaderValue, std::less<>>& globals();
    static void clearGlobals();

    static constexpr int kQueueBackground = 1000;
    static constexpr int kQueueGeometry = 2000;
    static constexpr int kQueueTransparent = 3000;
    static constexpr int kQueueOverlay = 4000;

    GpuResource* gpu() const { return gpu_.get(); }
    void setGpu(std::unique_ptr<GpuResource> gpu) const { gpu_ = std::move(gpu); }

private:
    void readPragmas();

    std::string name_;
    std::string source_;
    int queue_ = kQueueGeometry;
    BlendMode blend_ = BlendMode::Off;
    bool zWrite_ = true;
    bool zTestAlways_ = false;
    CullMode cull_ = CullMode::Back;
    mutable std::unique_ptr<GpuResource> gpu_;
};

} // namespace engine
