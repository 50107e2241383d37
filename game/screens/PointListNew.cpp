/*
 * Works out which waypoint a walk visits next, using each point's group number. Play() sets the
 * index to 0, Next() advances it by the group rules, and OnBreak() and WaitNext() jump it ahead.
 * An index of kFinished means no walk is under way, and every search treats it so.
 */
#include "game/screens/PointListNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/core/TextFormatNew.h"
#include "game/screens/PointNew.h"
#include "game/screens/WaitNew.h"

ENGINE_REGISTER_COMPONENT(PointListNew);

void PointListNew::fields(engine::FieldVisitor& v) {
    v("wayPoints", wayPoints);
    v("currentPointId", currentPointId);
    v("showgroup", showgroup);
}

PointNew* PointListNew::Item(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return wayPoints[static_cast<std::size_t>(index)].get();
}

int PointListNew::Next() {
    currentPointId = CalcNext();
    return currentPointId;
}

// Only computes the index; Next() is what stores it.
int PointListNew::CalcNext() const {
    const int c = currentPointId;
    const int n = Count();
    if (c < 0 || c >= n) {
        return kFinished;
    }
    // A missing point walks on in order rather than ending the walk.
    const PointNew* current = Item(c);
    const int g = current ? current->group : 0;
    auto groupAt = [this](int i) {
        const PointNew* p = Item(i);
        return p ? p->group : 0;
    };
    if (g == 0) {
        return c + 1 < n ? c + 1 : kFinished;
    }
    // Negative odd numbers come here too, so -1 is a one-way chain. With groups 1, 3, 1 the walk
    // goes from index 0 to 2 and then finishes.
    if (g % 2 != 0) {
        for (int i = c + 1; i < n; ++i) {
            if (groupAt(i) == g) {
                return i;
            }
        }
        return kFinished;
    }
    // Wraps past the end: with groups 0, 2, 2, 0 index 2 leads back to 1. The last step returns to
    // the start, so a lone loop point repeats itself.
    for (int step = 1; step <= n; ++step) {
        const int i = (c + step) % n;
        if (groupAt(i) == g) {
            return i;
        }
    }
    return c;
}

void PointListNew::OnBreak() {
    if (currentPointId < 0) {
        return;
    }
    // The search includes the current point, so a walk already standing on group -1 stays there.
    for (int i = currentPointId; i < Count(); ++i) {
        if (const PointNew* p = Item(i); p && p->group == -1) {
            currentPointId = i;
            return;
        }
    }
    currentPointId = kFinished;
}

int PointListNew::WaitNext(PointsManagerNew& walker) {
    if (currentPointId < 0) {
        return kFinished;
    }
    for (int i = currentPointId; i < Count(); ++i) {
        PointNew* p = Item(i);
        // The wait itself is stepped over without its end state being applied.
        if (dynamic_cast<WaitNew*>(p)) {
            if (i + 1 < Count()) {
                currentPointId = i + 1;
                return currentPointId;
            }
            return kFinished;
        }
        if (p) {
            p->OnImility(walker);
        }
    }
    return kFinished;
}

void PointListNew::Reset() {
    wayPoints.clear();
    int index = 0;
    for (const auto& child : gameObject().children()) {
        if (PointNew* p = child->getComponent<PointNew>()) {
            wayPoints.emplace_back(p);
        }
        // The number counts every child, including those without a point, which do not enter the
        // list.
        child->setName(TextFormatNew::D2(index++));
    }
}
