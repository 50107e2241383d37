#pragma once

#include "engine/render/Bounds.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Mesh;
class MeshRenderer;
class Renderer;

// The mesh renderers of the loaded scenes, grouped into cubic cells of space by the centre
// of their bounds, so that a view tests a few hundred cells instead of every renderer. Each
// cell keeps a box around all its members: whatever misses that box misses every member.
// A renderer's bounds are worked out again only when its transform tells of a move, when
// a view found its mesh changed, or, while it has no mesh, before every view (a mesh may
// be set any time). A cell's box reaches beyond the cell by the half size of its largest
// member, so it stays bounded however its members move within it.
class CullGrid {
public:
    static constexpr float kCellSize = 64;
    // Buildings, trains and stretches of ground are larger than a cell; only what is larger
    // still (the long strips under a whole track) is tested one by one.
    static constexpr float kLooseExtent = 256;

    // What a view reads of a renderer. Kept in its cell's list, so that a view walks the
    // members of a cell in order rather than hopping through the renderers.
    struct Entry {
        MeshRenderer* renderer = nullptr;
        const GameObject* object = nullptr; // the renderer's, for its layer
        const Mesh* mesh = nullptr;
        // The writes to the renderer's mesh name when the mesh was fetched: its mesh can only
        // have changed since if that count moved.
        std::uint64_t nameWrites = 0;
        Bounds bounds;
        std::uint32_t slot = 0; // the renderer's place in the grid's list of renderers
    };

    static CullGrid& instance();

    // Called by renderers that draw a mesh: when they join or leave the active list, and
    // when their transform (or an ancestor's) moved or their mesh changed.
    void add(Renderer& renderer, MeshRenderer& mesh);
    void remove(Renderer& renderer);
    void noteChanged(const Renderer& renderer);

    // Brings the bounds and cells up to date; called before each view. The entries a view
    // is handed stay where they are until the next call.
    void update();

    // Visits every renderer with a mesh that lies in a cell whose box `cellTest` keeps
    // (renderers tested one by one are always visited), among the cells that may reach
    // into [z0, z1] (all of them when that is not a finite range). The box handed to
    // `cellTest` is a little larger than the cell's, so that rounding never drops a member
    // it would keep.
    template <class CellTest, class Visit>
    void visit(float z0, float z1, CellTest&& cellTest, Visit&& visitEntry) {
        auto visitRow = [&](const std::vector<RowCell>& row) {
            for (const RowCell& rc : row) {
                if (cellTest(rc.testBox)) {
                    for (Entry& e : cells_[rc.cell].members) {
                        visitEntry(e);
                    }
                }
            }
        };
        if (std::isfinite(z0) && std::isfinite(z1) && z0 <= z1) {
            const auto [first, last] = slabRange(z0, z1);
            for (auto it = cellsBySlab_.lower_bound(first); it != cellsBySlab_.end() && it->first <= last;
                 ++it) {
                visitRow(it->second);
            }
        } else {
            for (const auto& [slab, row] : cellsBySlab_) {
                visitRow(row);
            }
        }
        for (Entry& e : cells_[kLoose].members) {
            visitEntry(e);
        }
    }

    std::size_t cellCount() const { return cells_.size() - kFirstCell - freeCells_.size(); }

private:
    static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);
    static constexpr std::uint32_t kLoose = 0;   // tested one by one
    static constexpr std::uint32_t kWaiting = 1; // no mesh yet: asked again before each view
    static constexpr std::uint32_t kFirstCell = 2;

    // Where a renderer's entry is.
    struct Slot {
        MeshRenderer* renderer = nullptr;
        std::uint32_t cell = kNone;
        std::uint32_t member = 0; // place in the cell's list
        bool queued = false;      // waits in the list of renderers to work out again
    };
    // A cell as its row lists it: the box is kept here, so that a view tests the cells of a
    // row without reading the cells it drops.
    struct RowCell {
        Bounds testBox; // the cell's lo..hi, a little larger
        std::uint32_t cell = 0;
    };
    struct Cell {
        glm::vec3 lo{0};
        glm::vec3 hi{0};
        std::int32_t slab = 0;    // its row of cells along z
        std::uint32_t inSlab = 0; // its place in that row's list
        std::uint64_t key = 0;
        std::vector<RowCell>* row = nullptr; // that list (the map's nodes stay where they are)
        std::vector<Entry> members;
    };

    CullGrid();
    static Bounds testBoxOf(const glm::vec3& lo, const glm::vec3& hi);
    // The rows of cells whose boxes may reach into [z0, z1]: a box reaches past its cell by
    // at most the half size of its largest member.
    static std::pair<std::int32_t, std::int32_t> slabRange(float z0, float z1);
    void refetch(std::uint32_t slot);
    std::uint32_t cellFor(const Bounds& bounds, std::uint32_t current);
    void grow(std::uint32_t cell, const Bounds& bounds);
    Entry& moveTo(std::uint32_t slot, std::uint32_t cell);
    void leave(std::uint32_t slot);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Cell> cells_;
    std::vector<std::uint32_t> freeCells_;
    std::unordered_map<std::uint64_t, std::uint32_t> cellByKey_;
    // The cells by their row along z, so that a view reads only the rows it can reach.
    std::map<std::int32_t, std::vector<RowCell>> cellsBySlab_;
    std::vector<std::uint32_t> changed_;
};

} // namespace engine
