#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

// The activation hook of one object on a piece: the piece raises OnActivate when it
// lays the piece and OnDeactivate when it recycles it; the object's behaviours listen.
class TrackObjectNew : public engine::Component {
    ENGINE_COMPONENT(TrackObjectNew)

    // A listener list that is raised by index, so raising never allocates.
    class Signal {
    public:
        void subscribe(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
        void raise() const {
            for (std::size_t i = 0; i < handlers_.size(); ++i) {
                handlers_[i]();
            }
        }
        bool empty() const { return handlers_.empty(); }
        std::size_t size() const { return handlers_.size(); }

    private:
        std::vector<std::function<void()>> handlers_;
    };

    Signal OnDeactivate;
    Signal OnActivate;

    void Activate() {
        if (!OnActivate.empty()) {
            OnActivate.raise();
        }
    }
    void Deactivate() {
        if (!OnDeactivate.empty()) {
            OnDeactivate.raise();
        }
    }
};
