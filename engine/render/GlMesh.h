#pragma once

#include "engine/render/GpuResource.h"

#include <epoxy/gl.h>

namespace engine {

class Mesh;

// A mesh's vertex array in the current GL context: interleaved position, normal,
// uv and colour at attribute locations 0 to 3.
class GlMesh : public GpuResource {
public:
    ~GlMesh() override;
    // The mesh's buffers, uploaded on first use in this context.
    static GlMesh& of(const Mesh& mesh);
    // Draws `instances` copies, their matrices read from the instance buffer.
    void draw(GLsizei instances) const;
    // The buffer of per-instance matrices (attribute locations 4 to 7) that every
    // mesh's vertex array reads; set by the back end for its context.
    static void setInstanceBuffer(GLuint buffer);
    static void bindInstanceAttributes(GLuint buffer);

    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;
    unsigned generation = 0;
    // The three corners of every triangle have the same normal (a faceted mesh), so lighting
    // worked out once per triangle shows the same as lighting worked out per pixel.
    bool flatNormals = false;
};

} // namespace engine
