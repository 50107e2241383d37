#pragma once

#include <functional>
#include <stack>

// A stack of reusable plain objects. It grows as needed and never frees items, so
// records sent often do not allocate once warmed up.
template <class T> class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(int initialSize = 0, Action onRelease = {}, Action onGet = {})
        : onRelease_(std::move(onRelease)), onGet_(std::move(onGet)) {
        for (int i = 0; i < initialSize; ++i) {
            pool_.push(CreateObj());
        }
    }

    T Get() {
        T item = CreateObj();
        if (!pool_.empty()) {
            item = std::move(pool_.top());
            pool_.pop();
        }
        if (onGet_) {
            onGet_(item);
        }
        return item;
    }

    void Release(T item) {
        if constexpr (requires { item == nullptr; }) {
            if (item == nullptr) {
                return;
            }
        }
        if (onRelease_) {
            onRelease_(item);
        }
        pool_.push(std::move(item));
    }

    int CountAvailable() const { return static_cast<int>(pool_.size()); }
    void Clear() { pool_ = {}; }
    T CreateObj() { return T{}; }

private:
    std::stack<T> pool_;
    Action onRelease_;
    Action onGet_;
};
