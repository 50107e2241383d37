/*
 * Turns a mesh into Wavefront OBJ text: positions, then texture coordinates, then triangles
 * grouped by sub-mesh under the design and logo materials. MeshToFile writes the same text to
 * disk. A holder without a mesh gives just the two header lines.
 */
#include "game/core/ObjExporterNew.h"

#include "engine/io/PersistentData.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <set>
#include <sstream>

namespace {

// Offset and tiling of the main texture: the usual packed "_MainTex_ST" (tiling xy,
// offset zw), or none.
void mainTextureTransform(const engine::Material* material, glm::vec2& tiling, glm::vec2& offset) {
    tiling = {1, 1};
    offset = {0, 0};
    if (material && material->hasProperty("_MainTex_ST")) {
        glm::vec4 st = material->getVector("_MainTex_ST");
        tiling = {st.x, st.y};
        offset = {st.z, st.w};
    }
}

} // namespace

std::string ObjExporterNew::MeshToString(const Holder& holder, float scale) {
    std::ostringstream out;
    out << "mtllib design.mtl\n";
    out << "g " << holder.name << "\n";
    if (!holder.mesh) {
        return out.str();
    }
    const engine::Mesh& mesh = *holder.mesh;
    for (const auto& v : mesh.positions) {
        // The y and z axes change places: (1, 2, 3) at scale 2 is written as 2 6 4.
        out << "v " << v.x * scale << " " << v.z * scale << " " << v.y * scale << "\n";
    }
    out << "\n";
    std::vector<std::vector<std::uint32_t>> subs = holder.subMeshes;
    if (subs.empty()) {
        subs.push_back(mesh.indices);
    }
    // Vertices of the second sub-mesh keep their raw texture coordinates; the material's tiling
    // and offset apply to the others. A vertex used by both counts as logo.
    std::set<std::uint32_t> logo;
    if (subs.size() > 1) {
        logo.insert(subs[1].begin(), subs[1].end());
    }
    glm::vec2 tiling;
    glm::vec2 offset;
    mainTextureTransform(holder.material, tiling, offset);
    for (std::uint32_t i = 0; i < mesh.uvs.size(); ++i) {
        glm::vec2 uv = mesh.uvs[i];
        if (!logo.count(i)) {
            uv = offset + tiling * uv;
        }
        out << "vt " << uv.x << " " << uv.y << "\n";
    }
    for (std::size_t s = 0; s < subs.size(); ++s) {
        out << "\n";
        if (s == 0) {
            out << "usemtl Material_design\n";
        } else if (s == 1) {
            out << "usemtl Material_logo\n";
        }
        const auto& tris = subs[s];
        // Steps in whole triangles; one or two indices left over at the end are ignored.
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            // OBJ counts from 1, so index 0 becomes 1. One number serves both position and texture
            // coordinate, as both lists follow the mesh's vertex order.
            auto a = tris[t] + 1, b = tris[t + 1] + 1, c = tris[t + 2] + 1;
            out << "f " << a << "/" << a << " " << b << "/" << b << " " << c << "/" << c << "\n";
        }
    }
    return out.str();
}

bool ObjExporterNew::MeshToFile(const Holder& holder, const std::filesystem::path& file, float scale) {
    return engine::PersistentData::writeAllTextAtomic(file, MeshToString(holder, scale));
}
