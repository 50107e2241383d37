#pragma once

namespace engine {

class Engine;
class GameObject;

// Deep-copies a live object tree: objects, transforms and every serialised component
// field. References that point inside the copied tree are remapped to the copy;
// references to objects outside it are kept.
class ObjectCloner {
public:
    // The copy is created inactive; the caller activates it once it is in place.
    static GameObject& clone(Engine& engine, const GameObject& original, GameObject* parent);
};

} // namespace engine
