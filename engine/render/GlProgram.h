#pragma once

#include "engine/render/FrameData.h"
#include "engine/render/GpuResource.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class Material;
class Shader;

// A shader compiled and linked in the current GL context, with its uniforms sorted
// into the engine's own (matrices, light, fog, sky, time) and the material's.
class GlProgram : public GpuResource {
public:
    ~GlProgram() override;
    // The shader's program; null when it does not compile (logged once).
    static GlProgram* of(const Shader& shader);

    void use() const { glUseProgram(program_); }
    // The engine's per-view values; skipped when already set for this `stamp`.
    void bindView(const FrameData& frame, const FrameData::View& view, std::uint64_t stamp);
    // The engine's values for a flat pass over the whole target (the interface): `viewProjection`
    // maps its vertices, `size` is the target in pixels. The next bindView sets its own again.
    void bindFlatView(const glm::mat4& viewProjection, glm::vec2 size, float time);
    // `source`, when given, is bound as "_MainTex" (the image of a full-screen pass).
    void bindMaterial(const Material& material, GLuint source = 0);

private:
    struct Uniform {
        std::string name;
        GLint location = -1;
        GLenum type = 0;
        int builtin = -1;
        int unit = -1;
    };
    bool link(const Shader& shader);
    void collectUniforms();

    GLuint program_ = 0;
    unsigned generation_ = 0;
    bool failed_ = false;
    std::uint64_t viewStamp_ = 0;
    std::vector<Uniform> uniforms_;
};

} // namespace engine
