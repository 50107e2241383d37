/*
 * Copies a live object tree in two passes. copyTree walks the original, recreates each object and
 * component, and moves field values across by recording the original's fields on a tape and
 * replaying them into a fresh component. It also notes in a map which copy stands for which
 * original. Once the whole tree exists, RefRemapper visits the copied components and redirects
 * references through that map; doing it earlier would miss targets not copied yet. All of this
 * state lives in a CloneContext for the length of one clone call.
 */
#include "engine/core/ObjectCloner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <unordered_map>
#include <variant>

namespace engine {
namespace {

using TapeValue =
    std::variant<bool, int, std::int64_t, float, double, std::string, glm::vec2, glm::vec3, glm::vec4,
                 glm::quat, Color, AnimationCurve, TemplateRef, Object*, std::size_t>;

// Records a component's fields in visiting order, then plays them onto another
// component of the same type, which visits its fields in the same order.
class FieldTape final : public FieldVisitor {
public:
    // Goes back to the first entry, so it must come after the recording pass is complete.
    void startReplay() {
        replaying_ = true;
        cursor_ = 0;
    }
    // Empties the tape for the next component but keeps its storage.
    void rewind() {
        tape_.clear();
        replaying_ = false;
        cursor_ = 0;
    }

    void visit(std::string_view, bool& v) override { io(v); }
    void visit(std::string_view, int& v) override { io(v); }
    void visit(std::string_view, std::int64_t& v) override { io(v); }
    void visit(std::string_view, float& v) override { io(v); }
    void visit(std::string_view, double& v) override { io(v); }
    void visit(std::string_view, std::string& v) override { io(v); }
    void visit(std::string_view, glm::vec2& v) override { io(v); }
    void visit(std::string_view, glm::vec3& v) override { io(v); }
    void visit(std::string_view, glm::vec4& v) override { io(v); }
    void visit(std::string_view, glm::quat& v) override { io(v); }
    void visit(std::string_view, Color& v) override { io(v); }
    void visit(std::string_view, AnimationCurve& v) override { io(v); }
    void visit(std::string_view, TemplateRef& v) override { io(v); }
    // Replay gives the copy the original's target; RefRemapper redirects it later if that target
    // was copied too.
    void visit(std::string_view, RefField& ref) override {
        if (replaying_) {
            ref.assignExact(take<Object*>());
        } else {
            tape_.emplace_back(ref.target());
        }
    }
    // The length goes on the tape ahead of the elements, so replay can resize the list before
    // filling it. A list of three floats is recorded as 3, a, b, c.
    void visit(std::string_view, ListField& list) override {
        std::size_t n = list.size();
        io(n);
        if (replaying_) {
            list.resize(n);
        }
        for (std::size_t i = 0; i < n; ++i) {
            list.visitElement(i, *this);
        }
    }
    void visit(std::string_view, StructField& s) override { s.visitFields(*this); }

private:
    // Recording only reads v and replay only writes it, so the original component's values stay
    // unchanged.
    template <class T> void io(T& v) {
        if (replaying_) {
            v = take<T>();
        } else {
            tape_.emplace_back(v);
        }
    }
    // Yields a default value when the tape has run out or the entry has another type. A mismatched
    // entry still advances the cursor, so the following fields stay in step.
    template <class T> T take() {
        if (cursor_ >= tape_.size()) {
            return T{};
        }
        auto* p = std::get_if<T>(&tape_[cursor_++]);
        return p ? *p : T{};
    }

    std::vector<TapeValue> tape_;
    std::size_t cursor_ = 0;
    bool replaying_ = false;
};

// Points references at the copies of what they pointed at in the original.
class RefRemapper final : public FieldVisitor {
public:
    explicit RefRemapper(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
    void visit(std::string_view, bool&) override {}
    void visit(std::string_view, int&) override {}
    void visit(std::string_view, std::int64_t&) override {}
    void visit(std::string_view, float&) override {}
    void visit(std::string_view, double&) override {}
    void visit(std::string_view, std::string&) override {}
    void visit(std::string_view, glm::vec2&) override {}
    void visit(std::string_view, glm::vec3&) override {}
    void visit(std::string_view, glm::vec4&) override {}
    void visit(std::string_view, glm::quat&) override {}
    void visit(std::string_view, Color&) override {}
    void visit(std::string_view, AnimationCurve&) override {}
    void visit(std::string_view, TemplateRef&) override {}
    // A target missing from the map, such as null or an object outside the copied tree, leaves the
    // reference as it is.
    void visit(std::string_view, RefField& ref) override {
        auto it = map_.find(ref.target());
        if (it != map_.end()) {
            ref.assignExact(it->second);
        }
    }
    void visit(std::string_view, ListField& list) override {
        for (std::size_t i = 0; i < list.size(); ++i) {
            list.visitElement(i, *this);
        }
    }
    void visit(std::string_view, StructField& s) override { s.visitFields(*this); }

private:
    const std::unordered_map<const Object*, Object*>& map_;
};

struct CloneContext {
    Engine& engine;
    // Holds objects and components alike, since a reference can name either.
    std::unordered_map<const Object*, Object*> map;
    std::vector<Component*> copies;
    FieldTape tape;
};

GameObject& copyTree(CloneContext& ctx, const GameObject& original, GameObject* parent, Scene& scene) {
    GameObject& copy = ctx.engine.createObjectIn(scene, original.name(), parent, false);
    ctx.map[&original] = &copy;
    copy.setTag(original.tag());
    copy.setLayer(original.layer());
    copy.transform().setLocalPosition(original.transform().localPosition());
    copy.transform().setLocalRotation(original.transform().localRotation());
    copy.transform().setLocalScale(original.transform().localScale());
    for (auto& c : original.components()) {
        auto fresh = ComponentRegistry::create(c->typeName());
        if (!fresh) {
            Log::error(
                Log::format("instantiate: component '", c->typeName(), "' is not registered; not copied"));
            continue;
        }
        FieldTape& tape = ctx.tape;
        // One tape serves every component in the tree, so the last one's entries must go first.
        tape.rewind();
        c->fields(tape);
        tape.startReplay();
        fresh->fields(tape);
        fresh->setEnabled(c->enabled());
        Component& added = copy.addComponent(std::move(fresh));
        ctx.map[c.get()] = &added;
        ctx.copies.push_back(&added);
    }
    for (auto& child : original.children()) {
        GameObject& childCopy = copyTree(ctx, *child, &copy, scene);
        // Only children get their flag here; the root's is left to the caller.
        childCopy.setActive(child->activeSelf());
    }
    return copy;
}

} // namespace

GameObject& ObjectCloner::clone(Engine& engine, const GameObject& original, GameObject* parent) {
    CloneContext ctx{engine, {}, {}, {}};
    // Starting capacities only; larger trees still fit.
    ctx.map.reserve(64);
    ctx.copies.reserve(32);
    // The copy joins its parent's scene; without a parent, or with one that is in no scene, it
    // goes to the active scene.
    Scene& scene = parent && parent->scene() ? *parent->scene() : engine.activeScene();
    GameObject& copy = copyTree(ctx, original, parent, scene);
    RefRemapper remap(ctx.map);
    for (Component* c : ctx.copies) {
        c->fields(remap);
    }
    return copy;
}

} // namespace engine
