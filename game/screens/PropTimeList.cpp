/*
 * Keeps a vertical stack of power-up timer rows, with the newest at beginPos and older ones below
 * it at steps of space. PushPropTimeItem either hands a new power-up to the row of its kind or
 * takes a row from the pool or the template and slides the stack down. When a row's time is up,
 * its OnTimeOver callback leads back here, the older rows close the gap and the row goes to pool_.
 * ClearAllItem empties the stack at once, without slides. Both paths rely on a kind having at most
 * one row in lstPropTimeItem.
 */
#include "game/screens/PropTimeList.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/TweenPosition.h"
#include "game/screens/PropTimeItem.h"
#include "game/track/ActivePropNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(PropTimeList);

namespace {
// Where a new row starts its slide, beside its place.
constexpr float kEnterX = 300;
} // namespace

void PropTimeList::fields(engine::FieldVisitor& v) {
    v("beginPos", beginPos);
    v("content", content);
    v("rowTemplate", rowTemplate);
    v("space", space);
    v("moveDuration", moveDuration);
}

void PropTimeList::awake() {
    if (!content) {
        content = engine::Ref<engine::GameObject>(gameObject().findChild("Content"));
    }
}

// The empty result doubles as a test: PushPropTimeItem refuses a kind without an icon, so a new
// timed kind needs a case here before it gets a row.
std::string PropTimeList::SpriteName(PropTypeNew kind) {
    switch (kind) {
    case PropTypeNew::flypack:
        return "prop_fly";
    case PropTypeNew::supershoes:
        return "prop_jump";
    case PropTypeNew::coinmagnet:
        return "prop_magnet";
    case PropTypeNew::doubleMultiplier:
        return "prop_doubleScore";
    default:
        return "";
    }
}

PropTimeItem* PropTimeList::TakeRow() {
    // Pooled handles are weak, so a row destroyed since it was stored is dropped and the next one
    // tried.
    while (!pool_.empty()) {
        engine::Ref<PropTimeItem> row = pool_.back();
        pool_.pop_back();
        if (row) {
            row->gameObject().setActive(true);
            return row.get();
        }
    }
    engine::GameObject* parent = content ? content.get() : &gameObject();
    engine::GameObject* made = engine::Engine::current().instantiate(rowTemplate.path(), parent);
    PropTimeItem* row = made ? made->getComponent<PropTimeItem>() : nullptr;
    if (!row) {
        engine::Log::error("PropTimeList: the row template " + rowTemplate.path() + " has no PropTimeItem");
        return nullptr;
    }
    engine::Ref<PropTimeList> me(this);
    // Set once, when the row is made; a pooled row keeps this callback through later uses.
    row->OnTimeOver = [me](PropTimeItem& over) {
        if (me) {
            me->OnTimeOver(over);
        }
    };
    return row;
}

void PropTimeList::SlideTo(PropTimeItem& row, float y) {
    engine::TweenPosition::begin(row.gameObject(), moveDuration, {0, y, 0});
}

void PropTimeList::PushPropTimeItem(const std::shared_ptr<ActivePropNew>& prop) {
    // Head starts and hoverboards have no timer icon: a row for them would be a bare bar.
    if (!prop || SpriteName(prop->PropType).empty()) {
        return;
    }
    // A second power-up of a shown kind takes over its row where it stands.
    for (auto& row : lstPropTimeItem) {
        if (row && row->PropType() == prop->PropType) {
            row->ResetItem(prop, SpriteName(prop->PropType));
            return;
        }
    }
    PropTimeItem* row = TakeRow();
    if (!row) {
        return;
    }
    // Gives the row its kind before it is listed, since later pushes and OnTimeOver find rows by
    // PropType.
    row->ResetItem(prop, SpriteName(prop->PropType));
    const std::size_t n = lstPropTimeItem.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (lstPropTimeItem[k]) {
            // n does not count the new row yet. With two rows shown and a space of 192, the oldest
            // (k = 0) goes to beginPos - 384 and the other to beginPos - 192, which frees
            // beginPos.
            SlideTo(*lstPropTimeItem[k], beginPos - space * static_cast<float>(n - k));
        }
    }
    lstPropTimeItem.emplace_back(row);
    row->gameObject().transform().setLocalPosition({kEnterX, beginPos, 0});
    SlideTo(*row, beginPos);
}

void PropTimeList::OnTimeOver(PropTimeItem& item) {
    const std::size_t n = lstPropTimeItem.size();
    // From the newest down to the row that ran out; every row older than it moves up.
    for (std::size_t i = n; i-- > 0;) {
        // Matching by kind works even though the row has already dropped its activeProp, because
        // it keeps propType_.
        if (!lstPropTimeItem[i] || lstPropTimeItem[i]->PropType() != item.PropType()) {
            continue;
        }
        for (std::size_t k = 0; k < i; ++k) {
            if (lstPropTimeItem[k]) {
                // One row fewer remains, so each older row's distance shrinks by one space. With n
                // = 3 and the middle row gone (i = 1), row 0 moves from beginPos - 384 to beginPos
                // - 192; the newest stays put.
                SlideTo(*lstPropTimeItem[k], beginPos - space * static_cast<float>(n - 2 - k));
            }
        }
        engine::Ref<PropTimeItem> found = lstPropTimeItem[i];
        lstPropTimeItem.erase(lstPropTimeItem.begin() + static_cast<std::ptrdiff_t>(i));
        if (found) {
            found->gameObject().setActive(false);
            pool_.push_back(found);
        }
        return;
    }
}

void PropTimeList::ClearAllItem() {
    for (std::size_t i = lstPropTimeItem.size(); i-- > 0;) {
        engine::Ref<PropTimeItem> row = lstPropTimeItem[i];
        if (!row) {
            continue;
        }
        // A pooled row must not stay listener of a running power-up, whose later ticks would still
        // move the bar and report its end.
        if (row->activeProp) {
            row->activeProp->onLeftTimeChange = nullptr;
            row->activeProp.reset();
        }
        row->gameObject().setActive(false);
        pool_.push_back(row);
    }
    lstPropTimeItem.clear();
}
