#pragma once

#include "engine/render/Shader.h"

#include <epoxy/gl.h>
#include <string>
#include <string_view>

namespace engine {

// Compiles and links GLSL programs, logging what the driver says when they fail.
class GlShaderBuilder {
public:
    // A compiled stage, or 0 (logged).
    static GLuint compile(GLenum stage, const std::string& source, std::string_view name);
    // Links the two stages (and deletes them); the program, or 0 (logged).
    static GLuint link(GLuint vertex, GLuint fragment, std::string_view name);
    // Sets (or switches off) blending the way a shader's `blend` pragma asks.
    static void applyBlend(BlendMode mode);
};

} // namespace engine
