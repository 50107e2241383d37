#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/ui_framework/AbsRecycleItemNew.h"

#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

// A pool of items made by copying one template object. A take makes a new copy while the
// pool is below `max`, so a burst never waits for an idle item; once full it hands out the
// first idle one, or nothing when all are busy. The pool never shrinks.
template <class T> class AbsRecycleNew : public engine::Component {
    static_assert(std::is_base_of_v<AbsRecycleItemNew, T>);

public:
    static constexpr int kCopiesPerWarmUpFrame = 4;

    // The warm-up spread over frames: a few inactive copies each frame until full.
    virtual engine::Routine WarmUpC() {
        while (static_cast<int>(recycleItems.size()) < max && origGo) {
            for (int i = 0; i < kCopiesPerWarmUpFrame; ++i) {
                Instantiate();
            }
            co_await engine::nextFrame();
        }
    }
    virtual void WarmUp() { startRoutine(WarmUpC()); }

    virtual T* Retain() {
        if (static_cast<int>(recycleItems.size()) < max && origGo) {
            if (T* item = makeItem(nullptr, false)) {
                item->Retain();
                return item;
            }
        }
        for (auto& item : recycleItems) {
            if (!item->IsUsing()) {
                item->Retain();
                return item.get();
            }
        }
        return nullptr;
    }

    // Wraps a fresh copy of the template.
    virtual std::unique_ptr<T> NewRecycleItem(engine::GameObject& newGo) = 0;

    void awake() override {
        if (!origGo) {
            origGo = engine::Ref<engine::GameObject>(&gameObject());
        }
    }

    // One more idle copy under the pool, made inactive.
    void Instantiate() { makeItem(&gameObject(), true); }

    engine::Ref<engine::GameObject> origGo;
    std::vector<std::unique_ptr<T>> recycleItems;
    int max = 20;

protected:
    // Copies the template under `parent` (the scene's top level when null) and appends the
    // item; a copy that fails is logged and skipped.
    T* makeItem(engine::GameObject* parent, bool deactivate) {
        if (!origGo) {
            return nullptr;
        }
        try {
            engine::GameObject& copy = engine::Engine::current().instantiate(*origGo, parent);
            auto item = NewRecycleItem(copy);
            if (!item) {
                return nullptr;
            }
            recycleItems.push_back(std::move(item));
            if (deactivate) {
                copy.setActive(false);
            }
            return recycleItems.back().get();
        } catch (const std::exception& e) {
            engine::Log::error(e.what());
            return nullptr;
        }
    }
};
