/*
 * Uploads a mesh to GL buffers the first time it is asked for and keeps the result on the mesh,
 * where later draws find it. A GlMesh belongs to one context generation; once the window's
 * generation has moved on, GlMesh::of builds a new one in its place. The model matrices come from
 * one shared instance buffer, which has to be set before meshes are uploaded and filled before
 * they are drawn.
 */
#include "engine/render/GlMesh.h"

#include "engine/render/GlWindow.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
namespace {

// Corners are compared exactly, so normals that differ in the last bit count as smooth. An index
// past the normals gives false; a mesh without indices gives true if it has as many normals as
// positions.
bool hasFlatNormals(const Mesh& mesh) {
    if (mesh.normals.size() != mesh.positions.size() || mesh.indices.size() % 3 != 0) {
        return false;
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= mesh.normals.size() || b >= mesh.normals.size() || c >= mesh.normals.size()) {
            return false;
        }
        if (mesh.normals[a] != mesh.normals[b] || mesh.normals[a] != mesh.normals[c]) {
            return false;
        }
    }
    return true;
}

struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

GLuint& instanceBuffer() {
    static GLuint buffer = 0;
    return buffer;
}

} // namespace

void GlMesh::setInstanceBuffer(GLuint buffer) {
    instanceBuffer() = buffer;
}

void GlMesh::bindInstanceAttributes(GLuint buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // A mat4 attribute takes four locations, one per column: column 2 goes to location 6, 32 bytes
    // into each matrix. Divisor 1 moves on once per instance, not per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        GLuint location = 4 + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(sizeof(glm::vec4) * column));
        glVertexAttribDivisor(location, 1);
    }
}

GlMesh::~GlMesh() {
    // Names from an earlier context mean nothing in this one, or name other objects, so they are
    // not deleted.
    if (GlWindow::contextAlive() && generation == GlWindow::generation()) {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
        glDeleteVertexArrays(1, &vao);
    }
}

GlMesh& GlMesh::of(const Mesh& mesh) {
    if (auto* existing = dynamic_cast<GlMesh*>(mesh.gpu());
        existing && existing->generation == GlWindow::generation()) {
        return *existing;
    }
    auto gl = std::make_unique<GlMesh>();
    gl->generation = GlWindow::generation();
    std::vector<Vertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto& p = mesh.positions[i];
        glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        glm::vec2 t = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
        glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1);
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.x, c.y, c.z, c.w}};
    }
    glGenVertexArrays(1, &gl->vao);
    glBindVertexArray(gl->vao);
    glGenBuffers(1, &gl->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gl->ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const GLint sizes[4] = {3, 3, 2, 4};
    const std::size_t offsets[4] = {offsetof(Vertex, position), offsetof(Vertex, normal),
                                    offsetof(Vertex, uv), offsetof(Vertex, color)};
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsets[a]));
    }
    // Records the instance buffer's present name in this vertex array; a buffer set later would
    // not reach it.
    bindInstanceAttributes(instanceBuffer());
    glBindVertexArray(0);
    gl->indexCount = static_cast<GLsizei>(mesh.indices.size());
    gl->flatNormals = hasFlatNormals(mesh);
    GlMesh& ref = *gl;
    mesh.setGpu(std::move(gl));
    return ref;
}

void GlMesh::draw(GLsizei instances) const {
    glBindVertexArray(vao);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instances);
}

} // namespace engine
