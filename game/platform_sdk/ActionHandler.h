#pragma once

#include <functional>
#include <utility>

namespace Zenpa {

// A one-slot callback holder. Two sources that race to answer (a channel's reply and a
// time-out) share one holder and each call Invoke(value, true): the first delivers and
// empties the slot, the later ones find it empty.
template <class... T> class ActionHandler {
public:
    using Callback = std::function<void(T...)>;

    ActionHandler() = default;
    explicit ActionHandler(Callback complete) : Complete(std::move(complete)) {}

    void Invoke(T... values, bool clear) {
        // Taken out first when clearing, so a callback that asks again finds the slot empty.
        Callback call = clear ? std::exchange(Complete, nullptr) : Complete;
        if (call) {
            call(values...);
        }
    }
    void Clear() { Complete = nullptr; }

    Callback Complete;
};

} // namespace Zenpa
