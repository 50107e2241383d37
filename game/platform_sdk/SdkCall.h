#pragma once

#include <utility>

namespace Zenpa {

// Calls a callback that may be absent: the SDK never calls a null callback.
template <class F, class... A> void Call(const F& callback, A&&... args) {
    if (callback) {
        callback(std::forward<A>(args)...);
    }
}

} // namespace Zenpa
