/*
 * Builds the GL programs a shader needs and feeds them their uniforms. GlProgram::of keeps a set
 * of programs on the shader, folds together the variants its source does not tell apart, and links
 * a program when it is first asked for. Linking lists the active uniforms and marks the engine's
 * own by name; bindView or bindFlatView fills those, and bindMaterial fills the rest from the
 * material. The bind calls write to whichever program is in use, so use() has to come before them.
 * A set made in an earlier context generation is replaced.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/GlShaderBuilder.h"
#include "engine/render/GlTexture.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
namespace {

// The order must match kBuiltinNames: a value here is the index of its name there, and the bind
// functions switch on it.
enum Builtin {
    kMatrixVP,
    kMatrixV,
    kMatrixP,
    kInvMatrixVP,
    kCameraPos,
    kLightDir,
    kLightColor,
    kAmbient,
    kFogColor,
    kFogParams,
    kTime,
    kSkyTop,
    kSkyHorizon,
    kSkyBottom,
    kSkyMode,
    kScreenParams,
    kBuiltinCount
};

constexpr std::array<const char*, kBuiltinCount> kBuiltinNames = {
    "_MatrixVP",    "_MatrixV",    "_MatrixP",      "_InvMatrixVP", "_WorldSpaceCameraPos",
    "_LightDir",    "_LightColor", "_AmbientColor", "_FogColor",    "_FogParams",
    "_Time",        "_SkyTop",     "_SkyHorizon",   "_SkyBottom",   "_SkyMode",
    "_ScreenParams"};

const std::string& commonSource() {
    static const std::string text = Resources::loadText("Shaders/Common.glsl").value_or("");
    return text;
}

glm::vec4 toVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// A plain text search: a word in a comment or inside a longer name counts too, which at worst
// builds a variant that need not differ.
bool mentions(const std::string& source, std::string_view word) {
    return source.find(word) != std::string::npos;
}

} // namespace

// A shader's programs, one per variant it tells apart, each built when first drawn.
class GlProgramSet : public GpuResource {
public:
    unsigned generation = 0;
    bool usesFog = false;
    bool usesMainTexel = false;
    bool usesFlatNormals = false;
    std::array<std::unique_ptr<GlProgram>, GlProgram::kFogModes * 4> programs;
};

GlProgram::~GlProgram() {
    if (GlWindow::contextAlive() && generation_ == GlWindow::generation() && program_) {
        glDeleteProgram(program_);
    }
}

GlProgram* GlProgram::of(const Shader& shader, Variant variant) {
    auto* set = dynamic_cast<GlProgramSet*>(shader.gpu());
    if (!set || set->generation != GlWindow::generation()) {
        auto fresh = std::make_unique<GlProgramSet>();
        fresh->generation = GlWindow::generation();
        fresh->usesFog = mentions(shader.source(), "applyFog") || mentions(shader.source(), "fogFactor");
        fresh->usesMainTexel = mentions(shader.source(), "MAIN_TEXEL");
        fresh->usesFlatNormals = mentions(shader.source(), "FLAT_NORMALS");
        set = fresh.get();
        shader.setGpu(std::move(fresh));
    }
    // Settings the source does not mention are reset to one value here, so variants that differ
    // only in them share a place and a build. The clamp keeps the index within the array.
    variant.fogMode = set->usesFog ? std::clamp(variant.fogMode, 0, kFogModes - 1) : 0;
    variant.whiteMainTex = variant.whiteMainTex && set->usesMainTexel;
    variant.flatNormals = variant.flatNormals && set->usesFlatNormals;
    // Fog mode 2 with a white main texture and flat normals gives 2 * 4 + 1 + 2 = 11, among places
    // 0 to 15.
    auto& slot = set->programs[static_cast<std::size_t>(variant.fogMode * 4 + (variant.whiteMainTex ? 1 : 0) +
                                                        (variant.flatNormals ? 2 : 0))];
    if (!slot) {
        slot = std::make_unique<GlProgram>();
        slot->generation_ = set->generation;
        // A failed build stays in its place, so the shader is not compiled again for every draw;
        // the caller gets null each time.
        slot->failed_ = !slot->link(shader, variant);
    }
    return slot->failed_ ? nullptr : slot.get();
}

GlProgram* GlProgram::of(const Shader& shader) {
    return of(shader, Variant{});
}

GlProgram::Variant GlProgram::variantFor(const FrameData& frame, const Material& material) {
    // The fog number is the FogMode plus 1, which leaves 0 for no fog. Flat normals stay false
    // because the mesh is not known here; the caller sets them.
    return {frame.fog ? static_cast<int>(frame.fogMode) + 1 : 0, material.mainTexture() == nullptr, false};
}

bool GlProgram::link(const Shader& shader, Variant variant) {
    // GLSL wants #version ahead of all other code, so the defines follow it and the shared text
    // comes after them. One source serves both stages, told apart by VERTEX and FRAGMENT.
    const std::string head = "#version 330 core\n#define FOG_MODE " + std::to_string(variant.fogMode) + "\n" +
                             (variant.whiteMainTex ? "#define MAIN_TEX_WHITE 1\n" : "") +
                             (variant.flatNormals ? "#define FLAT_NORMALS 1\n" : "");
    GLuint vs = GlShaderBuilder::compile(
        GL_VERTEX_SHADER, head + "#define VERTEX 1\n" + commonSource() + shader.source(), shader.name());
    GLuint fs = GlShaderBuilder::compile(
        GL_FRAGMENT_SHADER, head + "#define FRAGMENT 1\n" + commonSource() + shader.source(), shader.name());
    program_ = GlShaderBuilder::link(vs, fs, shader.name());
    if (!program_) {
        return false;
    }
    collectUniforms();
    return true;
}

void GlProgram::collectUniforms() {
    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    // The glUniform1i call below writes to the program in use, so this one is made current first.
    glUseProgram(program_);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        Uniform u;
        u.name = name;
        u.location = glGetUniformLocation(program_, name);
        u.type = type;
        for (int b = 0; b < kBuiltinCount; ++b) {
            if (u.name == kBuiltinNames[static_cast<std::size_t>(b)]) {
                u.builtin = b;
            }
        }
        if (type == GL_SAMPLER_2D) {
            // Each 2D sampler gets a unit of its own, counted from 0 in the order GL lists them.
            // This is set once; bindMaterial then only changes which texture sits on the unit.
            u.unit = nextUnit++;
            glUniform1i(u.location, u.unit);
        }
        uniforms_.push_back(std::move(u));
    }
}

void GlProgram::bindView(const FrameData& frame, const FrameData::View& view, std::uint64_t stamp) {
    // The draws of one view share a stamp, so only the first of them writes the values. A program
    // not yet bound holds 0, so a caller's stamps must start above that.
    if (viewStamp_ == stamp) {
        return;
    }
    viewStamp_ = stamp;
    const glm::mat4 vp = view.projection * view.view;
    const float fogMode = !frame.fog ? 0.0f : static_cast<float>(static_cast<int>(frame.fogMode) + 1);
    const auto t = static_cast<float>(frame.time);
    for (const auto& u : uniforms_) {
        switch (u.builtin) {
        case kMatrixVP:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(vp));
            break;
        case kMatrixV:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(view.view));
            break;
        case kMatrixP:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(view.projection));
            break;
        case kInvMatrixVP: {
            glm::mat4 inv = glm::inverse(vp);
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(inv));
            break;
        }
        case kCameraPos:
            glUniform3fv(u.location, 1, glm::value_ptr(view.position));
            break;
        case kLightDir: {
            // The frame holds the way the light travels, while the shader is given the way back to
            // the light. The direction must not be zero, as it is normalised here.
            glm::vec3 toLight = -glm::normalize(frame.lightDirection);
            glUniform3fv(u.location, 1, glm::value_ptr(toLight));
            break;
        }
        case kLightColor:
            glUniform4fv(u.location, 1, glm::value_ptr(toVec(frame.lightColor)));
            break;
        case kAmbient:
            glUniform4fv(u.location, 1, glm::value_ptr(toVec(frame.ambient)));
            break;
        case kFogColor:
            glUniform4fv(u.location, 1, glm::value_ptr(toVec(frame.fogColor)));
            break;
        case kFogParams:
            glUniform4f(u.location, fogMode, frame.fogStart, frame.fogEnd, frame.fogDensity);
            break;
        case kTime:
            glUniform4f(u.location, t / 20, t, t * 2, t * 3);
            break;
        case kSkyTop:
            glUniform4fv(u.location, 1, glm::value_ptr(toVec(frame.skyTop)));
            break;
        case kSkyHorizon:
            glUniform4fv(u.location, 1, glm::value_ptr(toVec(frame.skyHorizon)));
            break;
        case kSkyBottom:
            // In Color mode the one sky colour goes out under the name of the bottom colour, and
            // skyBottom is not read.
            glUniform4fv(
                u.location, 1,
                glm::value_ptr(toVec(frame.skyMode == SkyMode::Color ? frame.skyColor : frame.skyBottom)));
            break;
        case kSkyMode:
            glUniform1f(u.location, frame.skyMode == SkyMode::Gradient ? 1.0f : 0.0f);
            break;
        case kScreenParams:
            // A 200 by 100 viewport gives 200, 100, 1.005 and 1.01. The max keeps an empty
            // viewport from dividing by zero.
            glUniform4f(u.location, static_cast<float>(view.viewport.z), static_cast<float>(view.viewport.w),
                        1.0f + 1.0f / static_cast<float>(std::max(view.viewport.z, 1)),
                        1.0f + 1.0f / static_cast<float>(std::max(view.viewport.w, 1)));
            break;
        default:
            break;
        }
    }
}

void GlProgram::bindFlatView(const glm::mat4& viewProjection, glm::vec2 size, float time) {
    // Back to the value of an unbound program, so the next bindView does not take its early
    // return.
    viewStamp_ = 0;
    const glm::mat4 identity(1.0f);
    for (const auto& u : uniforms_) {
        switch (u.builtin) {
        case kMatrixVP:
        case kMatrixP:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(viewProjection));
            break;
        // With the identity as view, a shader that multiplies projection by view ends at the same
        // matrix as one that reads _MatrixVP.
        case kMatrixV:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(identity));
            break;
        case kTime:
            glUniform4f(u.location, time / 20, time, time * 2, time * 3);
            break;
        case kScreenParams:
            glUniform4f(u.location, size.x, size.y, 1.0f + 1.0f / std::max(size.x, 1.0f),
                        1.0f + 1.0f / std::max(size.y, 1.0f));
            break;
        default:
            break;
        }
    }
}

void GlProgram::bindMaterial(const Material& material, GLuint source) {
    for (const auto& u : uniforms_) {
        if (u.builtin >= 0) {
            continue;
        }
        switch (u.type) {
        case GL_FLOAT:
            glUniform1f(u.location, material.getFloat(u.name));
            break;
        case GL_FLOAT_VEC2: {
            glm::vec4 v = material.getVector(u.name);
            glUniform2f(u.location, v.x, v.y);
            break;
        }
        case GL_FLOAT_VEC3: {
            glm::vec4 v = material.getVector(u.name);
            glUniform3f(u.location, v.x, v.y, v.z);
            break;
        }
        case GL_FLOAT_VEC4:
            glUniform4fv(u.location, 1, glm::value_ptr(material.getVector(u.name)));
            break;
        case GL_INT:
        case GL_BOOL:
            // Read as a float and cut towards zero: 2.7 becomes 2, and a bool is false for 0.5.
            glUniform1i(u.location, static_cast<GLint>(material.getFloat(u.name)));
            break;
        case GL_SAMPLER_2D: {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
            if (source && u.name == "_MainTex") {
                glBindTexture(GL_TEXTURE_2D, source);
            } else {
                // A sampler without a texture reads white, so a shader need not test for a missing
                // one.
                auto tex = material.getTexture(u.name);
                glBindTexture(GL_TEXTURE_2D, GlTexture::of(tex ? *tex : *Texture::white()));
            }
            break;
        }
        default:
            break;
        }
    }
    // Later texture calls that do not choose a unit then land on unit 0, not on the last
    // sampler's.
    glActiveTexture(GL_TEXTURE0);
}

} // namespace engine
