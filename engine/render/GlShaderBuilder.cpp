/*
 * Turns GLSL source into a GL program and sets the blend state a shader asks for. Shader names go
 * from compile into link, which takes over both and accepts 0 for a stage that failed, so a caller
 * can test the program alone. A GL context must be current.
 */
#include "engine/render/GlShaderBuilder.h"

#include "engine/core/Log.h"

namespace engine {

GLuint GlShaderBuilder::compile(GLenum stage, const std::string& source, std::string_view name) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::error(Log::format("Shader \"", name, "\" (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                               ") does not compile: ", log));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint GlShaderBuilder::link(GLuint vertex, GLuint fragment, std::string_view name) {
    // A failed stage arrives as 0, which glDeleteShader ignores, so the stage that did compile is
    // still freed.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // While attached, the shaders are just flagged for deletion; GL frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::error(Log::format("Shader \"", name, "\" does not link: ", log));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void GlShaderBuilder::applyBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::Off:
        glDisable(GL_BLEND);
        return;
    case BlendMode::Alpha:
        // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
        // = 0.75, where GL_SRC_ALPHA would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case BlendMode::Multiply:
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        break;
    }
    glEnable(GL_BLEND);
}

} // namespace engine
