#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/GpuResource.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Triangle geometry: positions, normals, texture coordinates and optional vertex
// colours, indexed. Primitives are built on request by name ("box", "cylinder",
// "capsule", "sphere", "plane", "quad") so scenes can name them; other names are
// looked up as OBJ files under assets/ ("Meshes/Rock").
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;

    // Call after changing the arrays: refreshes the bounds and drops uploaded data.
    void apply();
    const Bounds& bounds() const { return bounds_; }
    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // Fills normals from the triangles (smooth, area weighted).
    void recalculateNormals();

    // The shared mesh for a primitive or OBJ resource; null (logged) when unknown.
    static std::shared_ptr<Mesh> find(std::string_view name);
    static std::shared_ptr<Mesh> box(const glm::vec3& size = glm::vec3(1));
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int slices = 24, int stacks = 16);
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int slices = 24);
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int slices = 24);
    // A 10 x 10 plane facing up, as level floors expect.
    static std::shared_ptr<Mesh> plane(float size = 10.0f);
    // A 1 x 1 quad facing -z (towards a camera looking down +z).
    static std::shared_ptr<Mesh> quad();
    // Parses Wavefront OBJ text (v, vt, vn, f with polygons fanned into triangles).
    static std::shared_ptr<Mesh> fromObj(std::string_view text, std::string name = {});

    // Back-end data, owned here so it dies with the mesh.
    GpuResource* gpu() const { return gpu_.get(); }
    void setGpu(std::unique_ptr<GpuResource> gpu) const { gpu_ = std::move(gpu); }

private:
    std::string name_;
    Bounds bounds_;
    mutable std::unique_ptr<GpuResource> gpu_;
};

} // namespace engine
