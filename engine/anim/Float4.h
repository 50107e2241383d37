#pragma once

#include <cstring>
#include <glm/glm.hpp>

namespace engine {

// Four floats in one register, through the compiler's vector extension, for the few
// loops that blend every curve of every playing clip each frame. glm's vec4 compiles to
// four scalar operations there; this is one instruction per operation on every target
// the compiler supports (SSE, NEON), and plain code elsewhere.
using Float4 = float __attribute__((vector_size(16)));

inline Float4 toFloat4(const glm::vec4& v) {
    Float4 f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

inline glm::vec4 toVec4(Float4 f) {
    glm::vec4 v;
    std::memcpy(&v, &f, sizeof v);
    return v;
}

inline float dot4(Float4 a, Float4 b) {
    Float4 p = a * b;
    return (p[0] + p[1]) + (p[2] + p[3]);
}

} // namespace engine
