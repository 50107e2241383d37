/*
 * Builds triangle meshes from generators or OBJ text and caches them by name. The generators
 * append vertices with outward normals and leave the triangle order loose; finish then orders the
 * winding and calls apply. fromObj turns the winding itself, because it mirrors x, and also ends
 * in apply, which brings bounds, normals, texture coordinates and indices into step with the
 * positions and drops uploaded data. find chooses between a generator and the OBJ loader, and its
 * callers share the cached mesh.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <mutex>
#include <sstream>

namespace engine {
namespace {

// Triangles are counter-clockwise as seen from outside in our left-handed space, so
// their plain cross product points inwards. Generators emit outward normals and this
// pass orders each triangle to match, which keeps every primitive consistent.
void orderWinding(Mesh& m) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        glm::vec3 cross = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // The quad's first triangle has the cross product (0, 0, 1) and a normal sum of (0, 0,
        // -3); the dot is -3, so it stays. A positive dot means the triangle faces the other way,
        // and swapping two corners turns it. Triangles without area, as at a sphere's poles, give
        // about 0 and draw nothing either way.
        if (glm::dot(cross, n) > 0) {
            std::swap(m.indices[i + 1], m.indices[i + 2]);
        }
    }
}

void addVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

void addQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Splits the quad along a-c, so the corners must be given in order around its edge.
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A grid of (rings + 1) x (slices + 1) vertices around the y axis; `profile` gives
// the radius, height and outward normal of each ring.
template <class Profile> void addLathe(Mesh& m, int rings, int slices, Profile profile) {
    // Indices are offset by the vertices already present, so several shapes can be appended to one
    // mesh.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int r = 0; r <= rings; ++r) {
        auto [radius, y, ny, nr] = profile(r);
        // The last column repeats the first one's position with u = 1 instead of 0; sharing those
        // vertices would squeeze the whole texture backwards into the last slice.
        for (int s = 0; s <= slices; ++s) {
            float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(slices);
            float cx = std::sin(a), cz = std::cos(a);
            addVertex(m, {cx * radius, y, cz * radius}, glm::normalize(glm::vec3(cx * nr, ny, cz * nr)),
                      {static_cast<float>(s) / static_cast<float>(slices),
                       static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < slices; ++s) {
            // With 24 slices a row holds 25 vertices, so i + row is the same column one ring
            // further up.
            std::uint32_t i = base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            addQuad(m, i, i + 1, i + row + 1, i + row);
        }
    }
}

void addDisc(Mesh& m, float radius, float y, float ny, int slices) {
    const auto centre = static_cast<std::uint32_t>(m.positions.size());
    // The disc gets vertices of its own, even where a cylinder's side already has some at the rim,
    // because its normals point along y and the edge must stay sharp.
    addVertex(m, {0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    for (int s = 0; s <= slices; ++s) {
        float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(slices);
        addVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, {0, ny, 0},
                  {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
    }
    for (int s = 0; s < slices; ++s) {
        auto i = centre + 1 + static_cast<std::uint32_t>(s);
        m.indices.insert(m.indices.end(), {centre, i, i + 1});
    }
}

std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> m) {
    // Needs a normal for each vertex, which addVertex guarantees, and must come before apply so
    // that the final index order is what gets uploaded.
    orderWinding(*m);
    m->apply();
    return m;
}

std::shared_ptr<Mesh> loadObj(std::string_view name) {
    // The name with ".obj" added is tried first, then the name as given, so both "Meshes/Rock" and
    // a full file name work.
    auto text = Resources::loadText(std::string(name) + ".obj");
    if (!text) {
        text = Resources::loadText(name);
    }
    if (!text) {
        return nullptr;
    }
    return Mesh::fromObj(*text, std::string(name));
}

} // namespace

void Mesh::apply() {
    if (positions.empty()) {
        bounds_ = {};
    } else {
        glm::vec3 lo = positions.front(), hi = positions.front();
        for (const auto& p : positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        bounds_ = Bounds::fromMinMax(lo, hi);
    }
    // Only a differing count triggers this; normals of the right count are kept even if the
    // positions have moved. It runs before the indices are filtered, which is why
    // recalculateNormals checks their range itself.
    if (normals.size() != positions.size()) {
        recalculateNormals();
    }
    uvs.resize(positions.size(), glm::vec2(0));
    // Indices that point past the vertices would read outside the GPU buffers.
    std::erase_if(indices, [&](std::uint32_t i) { return i >= positions.size(); });
    // Cuts an incomplete last triangle: 8 indices become 6.
    indices.resize(indices.size() / 3 * 3);
    // The uploaded copy no longer matches the arrays. Without this a back end would find the old
    // data through gpu().
    gpu_.reset();
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        auto a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) {
            continue;
        }
        // Inward cross product (see orderWinding), so negate for the outward normal.
        glm::vec3 n = -glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is left at its full length, twice the triangle's area, so large
        // triangles pull a shared vertex's normal more than small ones.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // A vertex that no triangle uses, or whose normals cancel out, gets straight up rather
        // than a division by zero.
        n = len > 0 ? n / len : glm::vec3(0, 1, 0);
    }
}

std::shared_ptr<Mesh> Mesh::box(const glm::vec3& size) {
    auto m = std::make_shared<Mesh>("box");
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n = axes[axis] * sign;
            // Taking the next two axes in cyclic order makes u x v point along the positive axis
            // for each of the three.
            glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            auto base = static_cast<std::uint32_t>(m->positions.size());
            const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (auto c : corners) {
                // Each face has four vertices of its own, 24 in all, so normals stay flat and each
                // face shows the full texture.
                addVertex(*m, (n + u * c.x + v * c.y) * h, n, (c + 1.0f) * 0.5f);
            }
            // Both sides of an axis use the same corner order, so with a positive size finish has
            // to turn the triangles on the positive side.
            addQuad(*m, base, base + 1, base + 2, base + 3);
        }
    }
    return finish(m);
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int slices, int stacks) {
    auto m = std::make_shared<Mesh>("sphere");
    // Fewer than 3 slices or 2 stacks would enclose no volume, and 0 would divide by zero in
    // addLathe.
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    addLathe(*m, stacks, slices, [&](int r) {
        // phi runs from the bottom pole to the top one. With 16 stacks, ring 8 has phi = pi/2, so
        // y = 0 and the ring radius is full: the equator. On a unit sphere the position is also
        // the normal, hence y and ring are returned twice.
        float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(stacks);
        float y = -std::cos(phi), ring = std::sin(phi);
        return std::tuple{ring * radius, y * radius, y, ring};
    });
    return finish(m);
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int slices) {
    auto m = std::make_shared<Mesh>("cylinder");
    slices = std::max(slices, 3);
    float h = height * 0.5f;
    // Two rings with level normals make the side; the discs close it at the top and bottom.
    addLathe(*m, 1, slices, [&](int r) { return std::tuple{radius, r == 0 ? -h : h, 0.0f, 1.0f}; });
    addDisc(*m, radius, h, 1, slices);
    addDisc(*m, radius, -h, -1, slices);
    return finish(m);
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int slices) {
    auto m = std::make_shared<Mesh>("capsule");
    slices = std::max(slices, 3);
    const int capRings = 8;
    // The height counts the caps: height 2 and radius 0.5 give half = 0.5, a straight side from
    // -0.5 to 0.5 and poles at -1 and 1. A height below twice the radius gives 0, which leaves a
    // sphere.
    float half = std::max(height * 0.5f - radius, 0.0f);
    // Rings: the lower cap from the pole up, then the upper cap to its pole; the
    // step between the caps is the straight side.
    addLathe(*m, capRings * 2 + 1, slices, [&](int r) {
        bool upper = r > capRings;
        // The equator is used twice: r = 8 and r = 9 both give k = 8, once at -half and once at
        // +half.
        int k = upper ? r - 1 : r;
        float phi = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(capRings * 2);
        float y = -std::cos(phi), ring = std::sin(phi);
        return std::tuple{ring * radius, y * radius + (upper ? half : -half), y, ring};
    });
    return finish(m);
}

std::shared_ptr<Mesh> Mesh::plane(float size) {
    auto m = std::make_shared<Mesh>("plane");
    const int cells = 10;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            glm::vec2 t{static_cast<float>(x) / cells, static_cast<float>(z) / cells};
            addVertex(*m, {(t.x - 0.5f) * size, 0, (t.y - 0.5f) * size}, {0, 1, 0}, t);
        }
    }
    for (std::uint32_t z = 0; z < cells; ++z) {
        for (std::uint32_t x = 0; x < cells; ++x) {
            // A row has 11 vertices, so the first cell joins 0, 1, 12 and 11.
            std::uint32_t i = z * (cells + 1) + x;
            addQuad(*m, i, i + 1, i + cells + 2, i + cells + 1);
        }
    }
    return finish(m);
}

std::shared_ptr<Mesh> Mesh::quad() {
    auto m = std::make_shared<Mesh>("quad");
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (auto c : corners) {
        addVertex(*m, {c.x, c.y, 0}, {0, 0, -1}, c + 0.5f);
    }
    addQuad(*m, 0, 1, 2, 3);
    return finish(m);
}

std::shared_ptr<Mesh> Mesh::fromObj(std::string_view text, std::string name) {
    auto m = std::make_shared<Mesh>(std::move(name));
    std::vector<glm::vec3> vs, ns;
    std::vector<glm::vec2> ts;
    // Maps a position, texture and normal triple to its vertex. Corners that agree in all three
    // share one vertex; a differing normal or texture coordinate makes a new one.
    std::map<std::tuple<long, long, long>, std::uint32_t> cache;
    // OBJ indices are 1-based and may count back from the end; anything out of range
    // is dropped rather than read.
    auto resolve = [](long i, std::size_t n) -> long {
        // With 5 entries read so far, 5 and -1 both give 4, while 0, 6 and -6 give -1. The count
        // is the one at the time of the face, so entries further down the file cannot be reached.
        long count = static_cast<long>(n);
        if (i > 0 && i <= count) {
            return i - 1;
        }
        if (i < 0 && -i <= count) {
            return count + i;
        }
        return -1;
    };
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "v") {
            glm::vec3 p;
            ls >> p.x >> p.y >> p.z;
            vs.push_back({-p.x, p.y, p.z}); // OBJ files are right-handed
        } else if (tag == "vn") {
            glm::vec3 p;
            ls >> p.x >> p.y >> p.z;
            ns.push_back({-p.x, p.y, p.z});
        } else if (tag == "vt") {
            glm::vec2 t;
            ls >> t.x >> t.y;
            ts.push_back(t);
        } else if (tag == "f") {
            std::vector<std::uint32_t> face;
            std::string corner;
            while (ls >> corner) {
                long idx[3] = {0, 0, 0};
                std::size_t part = 0, start = 0;
                // Runs one step past the end so that the last part is closed like those before a
                // slash. An empty part stays 0, which resolve treats as absent: "3//2" gives 3, 0,
                // 2.
                for (std::size_t i = 0; i <= corner.size() && part < 3; ++i) {
                    if (i == corner.size() || corner[i] == '/') {
                        std::from_chars(corner.data() + start, corner.data() + i, idx[part]);
                        ++part;
                        start = i + 1;
                    }
                }
                long v = resolve(idx[0], vs.size()), t = resolve(idx[1], ts.size()),
                     n = resolve(idx[2], ns.size());
                // Only the position is required. The corner is left out and the face goes on with
                // the others; with fewer than three left it adds no triangle.
                if (v < 0) {
                    continue;
                }
                auto key = std::tuple{v, t, n};
                auto [it, fresh] = cache.try_emplace(key, static_cast<std::uint32_t>(m->positions.size()));
                if (fresh) {
                    m->positions.push_back(vs[static_cast<std::size_t>(v)]);
                    m->uvs.push_back(t >= 0 ? ts[static_cast<std::size_t>(t)] : glm::vec2(0));
                    m->normals.push_back(n >= 0 ? ns[static_cast<std::size_t>(n)] : glm::vec3(0));
                }
                face.push_back(it->second);
            }
            // A fan around the first corner, right for convex polygons: corners 0, 1, 2, 3 give
            // the triangles 0, 2, 1 and 0, 3, 2.
            for (std::size_t i = 1; i + 1 < face.size(); ++i) {
                // Mirroring x turned the winding round; put it back the other way.
                m->indices.insert(m->indices.end(), {face[0], face[i + 1], face[i]});
            }
        }
    }
    // Without any vn lines the normals are zeros but as many as the positions, so apply sees
    // nothing to fill in and they have to be computed here.
    bool needNormals = ns.empty();
    m->apply();
    if (needNormals) {
        m->recalculateNormals();
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::find(std::string_view name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
    static const bool sweepAdded = (Resources::addUnsharedSweep(lock, cache), true);
    (void)sweepAdded;
    std::lock_guard guard(lock);
    if (auto it = cache.find(name); it != cache.end()) {
        return it->second;
    }
    std::string key(name);
    std::string lower = key;
    // Primitive names match in any letter case. The lambda takes unsigned char because tolower is
    // undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::shared_ptr<Mesh> mesh;
    if (lower == "box" || lower == "cube") {
        mesh = box();
    } else if (lower == "sphere") {
        mesh = sphere();
    } else if (lower == "cylinder") {
        mesh = cylinder();
    } else if (lower == "capsule") {
        mesh = capsule();
    } else if (lower == "plane") {
        mesh = plane();
    } else if (lower == "quad") {
        mesh = quad();
    } else {
        mesh = loadObj(name);
    }
    if (!mesh) {
        Log::error(Log::format("Mesh \"", name, "\" is neither a primitive nor a mesh resource"));
        return nullptr;
    }
    // Stored under the spelling asked for, so "Box" and "box" are two separate meshes. Failures
    // return before this and are looked up again next time.
    cache.emplace(key, mesh);
    return mesh;
}

} // namespace engine
