#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// A handle to a scene object or component that reads as null once the target is
// destroyed. Code keeps these instead of raw pointers that could dangle.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) {
            life_ = static_cast<const Object*>(target)->lifetime();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const Lifetime> life_;
};

} // namespace engine
