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
    // Which build of a shader draws: the software rasteriser runs every branch of a uniform
    // test and samples even a white texture, so these are fixed when the program is built.
    struct Variant {
        // 0 without fog, else 1 + the frame's FogMode.
        int fogMode = 0;
        // The material has no main texture (it reads white).
        bool whiteMainTex = false;
        // The mesh is faceted (GlMesh::flatNormals): its light is worked out per triangle.
        bool flatNormals = false;
    };
    static constexpr int kFogModes = 4;

    // The shader's program for `variant`; null when it does not compile (logged once).
    // A shader has one program for the variants it does not tell apart.
    static GlProgram* of(const Shader& shader, Variant variant);
    // The build without fog that samples its textures.
    static GlProgram* of(const Shader& shader);
    // The variant `material` draws with in `frame` (on a mesh that is not faceted).
    static Variant variantFor(const FrameData& frame, const Material& material);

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
    bool link(const Shader& shader, Variant variant);
    void collectUniforms();

    GLuint program_ = 0;
    unsigned generation_ = 0;
    bool failed_ = false;
    std::uint64_t viewStamp_ = 0;
    std::vector<Uniform> uniforms_;
};

} // namespace engine
