#include "game/screens/RankCellScrollViewNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/screens/RankCellNew.h"

ENGINE_REGISTER_COMPONENT(RankCellScrollViewNew);

void RankCellScrollViewNew::fields(engine::FieldVisitor& v) {
    v("monos", monos);
}

void RankCellScrollViewNew::RefreshUI(int cellIndex, const TopRunner& runner) {
    if (cellIndex < 0 || static_cast<std::size_t>(cellIndex) >= monos.size()) {
        return;
    }
    if (const auto& cell = monos[static_cast<std::size_t>(cellIndex)]) {
        cell->RefreshUI(runner);
    }
}
