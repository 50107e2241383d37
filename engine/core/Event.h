#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription; 0 is never issued.
using EventHandle = std::uint64_t;

// A multicast event. A raise works on a copy of the listener list, so listeners may
// subscribe or unsubscribe (themselves or others) while it runs; a listener removed
// during a raise is not called afterwards in that raise.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy has listeners of its own and a life of its own.
    Event(const Event& other) : listeners_(other.listeners_), lastId_(other.lastId_) {}
    Event& operator=(const Event& other) {
        listeners_ = other.listeners_;
        lastId_ = other.lastId_;
        return *this;
    }

    // Reads as expired once this event is destroyed, so a subscription that outlives
    // the event's owner does not reach back into freed memory.
    std::weak_ptr<const bool> lifetime() const { return alive_; }

    EventHandle subscribe(Handler handler) {
        EventHandle id = ++lastId_;
        listeners_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    // Removing a handle that is not subscribed does nothing.
    void unsubscribe(EventHandle id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->id == id) {
                *it->handler = nullptr;
                listeners_.erase(it);
                return;
            }
        }
    }

    void clear() {
        for (auto& l : listeners_) {
            *l.handler = nullptr;
        }
        listeners_.clear();
    }

    void raise(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy) {
            if (*l.handler) {
                (*l.handler)(args...);
            }
        }
    }
    void operator()(Args... args) const { raise(std::forward<Args>(args)...); }

    bool empty() const { return listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }

private:
    struct Listener {
        EventHandle id;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Listener> listeners_;
    EventHandle lastId_ = 0;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// Unsubscribes when it goes out of scope (unless the event went first); handy for
// components that listen while alive.
class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& event, EventHandle handle)
        : cancel_([&event, handle, life = event.lifetime()] {
              if (!life.expired()) {
                  event.unsubscribe(handle);
              }
          }) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }
    void reset() {
        if (cancel_) {
            std::exchange(cancel_, nullptr)();
        }
    }

private:
    std::function<void()> cancel_;
};

} // namespace engine
