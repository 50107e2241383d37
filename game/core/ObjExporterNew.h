#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Mesh;
class Material;
} // namespace engine

// Writes a rendered object's mesh as Wavefront OBJ text for the design tools.
class ObjExporterNew {
public:
    struct Holder {
        std::string name;
        const engine::Mesh* mesh = nullptr;
        const engine::Material* material = nullptr;
        // Triangle index lists per sub-mesh; empty means the mesh's own indices.
        std::vector<std::vector<std::uint32_t>> subMeshes;
    };
    static std::string MeshToString(const Holder& holder, float scale);
    static bool MeshToFile(const Holder& holder, const std::filesystem::path& file, float scale);
};
