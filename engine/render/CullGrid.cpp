#include "engine/render/CullGrid.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Cell coordinates keep 21 bits each, which covers +-67 million units at 64 a cell.
constexpr float kCoordinateLimit = static_cast<float>(1 << 20);

// A slot given up earlier, else a new one at the end.
template <class T> std::uint32_t takeSlot(std::vector<T>& items, std::vector<std::uint32_t>& given) {
    if (given.empty()) {
        items.emplace_back();
        return static_cast<std::uint32_t>(items.size() - 1);
    }
    const std::uint32_t i = given.back();
    given.pop_back();
    return i;
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

CullGrid& CullGrid::instance() {
    static CullGrid grid;
    return grid;
}

CullGrid::CullGrid() : cells_(kFirstCell) {}

void CullGrid::add(Renderer& renderer, MeshRenderer& mesh) {
    if (renderer.cullEntry_ != kNone) {
        return;
    }
    const std::uint32_t i = takeSlot(slots_, freeSlots_);
    slots_[i] = Slot{};
    slots_[i].renderer = &mesh;
    renderer.cullEntry_ = i;
    // Its mesh and bounds are fetched before the next view: its fields may still be read.
    moveTo(i, kWaiting);
}

void CullGrid::remove(Renderer& renderer) {
    const std::uint32_t i = renderer.cullEntry_;
    if (i == kNone) {
        return;
    }
    leave(i);
    if (slots_[i].queued) {
        std::erase(changed_, i);
    }
    slots_[i] = Slot{};
    freeSlots_.push_back(i);
    renderer.cullEntry_ = kNone;
}

void CullGrid::noteChanged(const Renderer& renderer) {
    const std::uint32_t i = renderer.cullEntry_;
    if (i != kNone && !slots_[i].queued) {
        slots_[i].queued = true;
        changed_.push_back(i);
    }
}

void CullGrid::update() {
    for (std::uint32_t i : changed_) {
        slots_[i].queued = false;
        refetch(i);
    }
    changed_.clear();
    // From the back: one that gets its mesh leaves by swapping in the last, already asked.
    // Indexed afresh each time, as placing one may add a cell and move the list.
    for (std::size_t k = cells_[kWaiting].members.size(); k-- > 0;) {
        refetch(cells_[kWaiting].members[k].slot);
    }
}

void CullGrid::refetch(std::uint32_t i) {
    const MeshRenderer& renderer = *slots_[i].renderer;
    const Mesh* mesh = renderer.mesh().get();
    if (!mesh) {
        moveTo(i, kWaiting).mesh = nullptr;
        return;
    }
    const Bounds bounds = renderer.worldBounds(mesh);
    const std::uint32_t c = cellFor(bounds, slots_[i].cell);
    Entry& e = moveTo(i, c);
    e.mesh = mesh;
    e.nameWrites = renderer.meshName.writes();
    e.bounds = bounds;
    if (c >= kFirstCell) {
        grow(c, bounds);
    }
}

std::uint32_t CullGrid::cellFor(const Bounds& b, std::uint32_t current) {
    if (!finite(b.center) || !finite(b.extents) || b.extents.x > kLooseExtent || b.extents.y > kLooseExtent ||
        b.extents.z > kLooseExtent) {
        return kLoose;
    }
    const glm::vec3 q = glm::floor(b.center / kCellSize);
    if (glm::any(glm::greaterThanEqual(glm::abs(q), glm::vec3(kCoordinateLimit)))) {
        return kLoose;
    }
    std::uint64_t key = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(q[axis]) + (1 << 20));
        key = (key << 21) | bits;
    }
    // Most moves stay within the cell.
    if (current != kNone && current >= kFirstCell && cells_[current].key == key) {
        return current;
    }
    if (auto found = cellByKey_.find(key); found != cellByKey_.end()) {
        return found->second;
    }
    const std::uint32_t c = takeSlot(cells_, freeCells_);
    Cell& cell = cells_[c];
    cell.key = key;
    cell.lo = glm::vec3(std::numeric_limits<float>::max());
    cell.hi = glm::vec3(std::numeric_limits<float>::lowest());
    cellByKey_.emplace(key, c);
    auto& row = cellsBySlab_[static_cast<std::int32_t>(q.z)];
    cell.slab = static_cast<std::int32_t>(q.z);
    cell.inSlab = static_cast<std::uint32_t>(row.size());
    cell.row = &row;
    row.push_back({Bounds{}, c}); // set as its first member joins
    return c;
}

// A cell's box only grows while it has members: it stays around all of them, if loosely.
void CullGrid::grow(std::uint32_t c, const Bounds& bounds) {
    Cell& cell = cells_[c];
    cell.lo = glm::min(cell.lo, bounds.min());
    cell.hi = glm::max(cell.hi, bounds.max());
    (*cell.row)[cell.inSlab].testBox = testBoxOf(cell.lo, cell.hi);
}

CullGrid::Entry& CullGrid::moveTo(std::uint32_t i, std::uint32_t c) {
    if (slots_[i].cell == c) {
        return cells_[c].members[slots_[i].member];
    }
    leave(i);
    auto& members = cells_[c].members;
    Slot& slot = slots_[i];
    slot.cell = c;
    slot.member = static_cast<std::uint32_t>(members.size());
    Entry& e = members.emplace_back();
    e.renderer = slot.renderer;
    e.object = &slot.renderer->gameObject();
    e.slot = i;
    return e;
}

// An empty cell is given up, so cells follow the content along the track.
void CullGrid::leave(std::uint32_t i) {
    Slot& slot = slots_[i];
    if (slot.cell == kNone) {
        return;
    }
    Cell& cell = cells_[slot.cell];
    cell.members[slot.member] = cell.members.back();
    slots_[cell.members[slot.member].slot].member = slot.member;
    cell.members.pop_back();
    if (cell.members.empty() && slot.cell >= kFirstCell) {
        cellByKey_.erase(cell.key);
        auto& row = *cell.row;
        row[cell.inSlab] = row.back();
        cells_[row[cell.inSlab].cell].inSlab = cell.inSlab;
        row.pop_back();
        if (row.empty()) {
            cellsBySlab_.erase(cell.slab);
        }
        cell.row = nullptr;
        freeCells_.push_back(slot.cell);
    }
    slot.cell = kNone;
}

std::pair<std::int32_t, std::int32_t> CullGrid::slabRange(float z0, float z1) {
    auto row = [](float z) {
        return static_cast<std::int32_t>(
            std::clamp(std::floor(z / kCellSize), -2 * kCoordinateLimit, 2 * kCoordinateLimit));
    };
    return {row(z0 - kLooseExtent) - 1, row(z1 + kLooseExtent) + 1};
}

Bounds CullGrid::testBoxOf(const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 size = glm::max(glm::abs(lo), glm::abs(hi));
    const float margin = 1e-3f + 1e-5f * std::max({size.x, size.y, size.z});
    Bounds b = Bounds::fromMinMax(lo, hi);
    b.extents += glm::vec3(margin);
    return b;
}

} // namespace engine
