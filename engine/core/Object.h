#pragma once

#include <memory>
#include <string>

namespace engine {

// Shared with every Ref to an object; cleared when the object is destroyed.
struct Lifetime {
    bool alive = true;
};

// Base of everything that lives in a scene (objects and components).
class Object {
public:
    Object() : lifetime_(std::make_shared<Lifetime>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { lifetime_->alive = false; }

    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }
    bool alive() const { return lifetime_->alive; }

private:
    std::shared_ptr<Lifetime> lifetime_;
};

} // namespace engine
