/*
 * Turns JSON descriptions into live object trees. build guards each level with a depth limit and
 * an exception handler; buildChecked then creates the object, or takes it from a template, and
 * lays the description's own fields, components and children over it, recursing for the children.
 * Object references wait in pending_ until the owner of the builder calls resolve on the finished
 * tree. Each template gets its own inner builder, while the depth counter and the stack of open
 * templates are shared by all builders, so both checks hold across nested templates.
 */
#include "engine/core/ObjectBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace engine {

using json = nlohmann::ordered_json;

namespace {

// Templates being built right now, outermost first: a template that names itself, or
// two that name each other, would otherwise recurse until the stack runs out.
std::vector<std::string>& templatesInProgress() {
    static std::vector<std::string> stack;
    return stack;
}

// Deeper than any scene of ours, counted across templates; the parser already refuses
// deeper documents, this bounds chains of templates each within that limit.
constexpr std::size_t kMaxObjectDepth = 128;
// One counter for all builders: a template is built by a separate ObjectBuilder, and a member
// would start again at zero there.
std::size_t& objectDepth() {
    static std::size_t depth = 0;
    return depth;
}

class DepthGuard {
public:
    DepthGuard() { ++objectDepth(); }
    ~DepthGuard() { --objectDepth(); }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// Keeps a path on the stack while that template is built. Guards end in reverse order of creation,
// so pop_back removes the guard's own entry.
class TemplateGuard {
public:
    explicit TemplateGuard(std::string path) { templatesInProgress().push_back(std::move(path)); }
    ~TemplateGuard() { templatesInProgress().pop_back(); }
    TemplateGuard(const TemplateGuard&) = delete;
    TemplateGuard& operator=(const TemplateGuard&) = delete;
};

// With "a" and "b" open and "a" about to open again this gives "a -> b -> a".
std::string templateChain(const std::string& last) {
    std::string chain;
    for (const auto& t : templatesInProgress()) {
        chain += t + " -> ";
    }
    return chain + last;
}

} // namespace

// Defined here because destroying pending_ needs RefField to be complete, and the header only
// declares it.
ObjectBuilder::~ObjectBuilder() = default;

void ObjectBuilder::error(const std::string& where, const std::string& message) const {
    Log::error(Log::format(source_, ": ", where.empty() ? "/" : where, ": ", message));
}

// The target may come later in the document, so only the path is stored here. The builder owns the
// field until resolve runs or the enclosing object is skipped.
void ObjectBuilder::deferReference(std::unique_ptr<RefField> field, std::string path, std::string where) {
    pending_.push_back({std::move(field), std::move(path), std::move(where)});
}

// A path that fails is reported and its field left alone; the rest are still tried. Emptying the
// list afterwards means a later call handles only references added since.
void ObjectBuilder::resolve(const std::function<GameObject*(std::string_view)>& lookup) {
    for (auto& p : pending_) {
        GameObject* target = lookup(p.path);
        if (!target) {
            error(p.where, "no object at path '" + p.path + "'");
            continue;
        }
        if (!p.field->assignObject(target)) {
            error(p.where, "object '" + p.path + "' has no component of the field's type");
        }
    }
    pending_.clear();
}

namespace {

// A single number fills all three parts, so 2 becomes (2, 2, 2). On failure out may be half
// written: [1, 2, "x"] stores 1 and 2 first, so callers must not use it after false.
bool readVec3(const json& v, glm::vec3& out) {
    if (v.is_number()) {
        float s = jsonFloat(v);
        out = {s, s, s};
        return true;
    }
    if (!v.is_array() || v.size() != 3) {
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number()) {
            return false;
        }
        out[static_cast<int>(i)] = jsonFloat(v[i]);
    }
    return true;
}

} // namespace

// Touches only what the description names, so an object from a template keeps the template's
// values for absent keys. Keys are all checked before the first one is applied. False makes
// buildChecked discard the object.
bool ObjectBuilder::applyObjectFields(GameObject& object, const json& desc, const std::string& pointer) {
    static const std::set<std::string, std::less<>> kKnown = {"name",     "tag",      "layer",  "active",
                                                              "position", "rotation", "scale",  "components",
                                                              "children", "template", "hidden", "comment"};
    for (auto& [key, value] : desc.items()) {
        if (!kKnown.count(key)) {
            error(pointer, "unknown object key '" + key + "'");
            return false;
        }
    }
    if (auto it = desc.find("name"); it != desc.end()) {
        if (!it->is_string()) {
            error(pointer + "/name", "expected a text");
            return false;
        }
        object.setName(it->get<std::string>());
    }
    if (auto it = desc.find("tag"); it != desc.end() && it->is_string()) {
        object.setTag(it->get<std::string>());
    }
    if (auto it = desc.find("layer"); it != desc.end()) {
        int layer = it->is_number_integer()
                        ? it->get<int>()
                        : Layers::nameToLayer(it->is_string() ? it->get<std::string>() : "");
        if (layer < 0 || layer >= Layers::kCount) {
            error(pointer + "/layer", "unknown layer " + it->dump());
            layer = 0;
        }
        object.setLayer(layer);
    }
    if (auto it = desc.find("hidden"); it != desc.end() && it->is_boolean()) {
        object.setHidden(it->get<bool>());
    }
    glm::vec3 v{0};
    if (auto it = desc.find("position"); it != desc.end()) {
        if (!readVec3(*it, v)) {
            error(pointer + "/position", "expected [x, y, z]");
            return false;
        }
        object.transform().setLocalPosition(v);
    }
    if (auto it = desc.find("rotation"); it != desc.end()) {
        // Four numbers are a quaternion stored x, y, z, w, but glm::quat takes w first, so index 3
        // leads: [0, 0, 0, 1] becomes quat(1, 0, 0, 0), no rotation.
        if (isNumberArray(*it, 4)) {
            object.transform().setLocalRotation(glm::quat(jsonFloat((*it)[3]), jsonFloat((*it)[0]),
                                                          jsonFloat((*it)[1]), jsonFloat((*it)[2])));
        } else if (readVec3(*it, v)) {
            object.transform().setLocalEulerAngles(v);
        } else {
            error(pointer + "/rotation", "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
            return false;
        }
    }
    if (auto it = desc.find("scale"); it != desc.end()) {
        if (!readVec3(*it, v)) {
            error(pointer + "/scale", "expected [x, y, z] or a number");
            return false;
        }
        object.transform().setLocalScale(v);
    }
    return true;
}

bool ObjectBuilder::addComponents(GameObject& object, const json& list, const std::string& pointer) {
    if (!list.is_array()) {
        error(pointer, "expected a list of components");
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& desc = list[i];
        std::string where = pointer + "/" + std::to_string(i);
        auto type = desc.is_object() ? desc.find("type") : desc.end();
        if (!desc.is_object() || type == desc.end() || !type->is_string()) {
            error(where, "a component needs a \"type\"");
            return false;
        }
        auto component = ComponentRegistry::create(type->get<std::string>());
        if (!component) {
            error(where, "unknown component '" + type->get<std::string>() + "'");
            return false;
        }
        JsonFieldReader reader(desc, *this, where, {"type", "enabled"});
        component->fields(reader);
        if (!reader.finish()) {
            return false;
        }
        if (auto en = desc.find("enabled"); en != desc.end() && en->is_boolean()) {
            component->setEnabled(en->get<bool>());
        }
        // Attached last, so the object only receives a component whose fields the reader accepted.
        object.addComponent(std::move(component));
    }
    return true;
}

bool ObjectBuilder::addChildren(GameObject& object, const json& list, Scene& scene,
                                const std::string& pointer) {
    if (!list.is_array()) {
        error(pointer, "expected a list of children");
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A null result does not fail the parent: a bad child is skipped alone and its siblings
        // are still built.
        build(list[i], &object, scene, pointer + "/" + std::to_string(i));
    }
    return true;
}

GameObject* ObjectBuilder::buildFromTemplate(const json& desc, GameObject* parent, Scene& scene,
                                             const std::string& pointer, bool& templateActive) {
    const std::string path = desc["template"].is_string() ? desc["template"].get<std::string>() : "";
    auto tmpl = Resources::loadTemplate(path);
    if (!tmpl) {
        error(pointer + "/template", "no template '" + path + "'");
        return nullptr;
    }
    const auto& open = templatesInProgress();
    // Compares tmpl->path(), the same value the guard below pushes; checking after the push would
    // make every template find itself.
    if (std::find(open.begin(), open.end(), tmpl->path()) != open.end()) {
        error(pointer + "/template",
              "template '" + path + "' contains itself: " + templateChain(tmpl->path()));
        return nullptr;
    }
    TemplateGuard guard(tmpl->path());
    ObjectBuilder inner(tmpl->path());
    bool innerActive = true;
    // The root stays inactive because the outer description is still to be applied; the flag the
    // template wants comes back through innerActive.
    GameObject* object = inner.build(tmpl->document(), parent, scene, "", true, &innerActive);
    if (!object) {
        return nullptr;
    }
    // Paths inside a template start at its own root. They are resolved before the outer
    // description can rename the root or add children, so they see the template's tree alone.
    inner.resolve([object](std::string_view p) { return object->findPath(p); });
    templateActive = innerActive;
    return object;
}

// The limit counts open calls: 128 may be nested and the next is refused. An object made from a
// template takes two levels, one for itself and one for the template's root.
GameObject* ObjectBuilder::build(const json& desc, GameObject* parent, Scene& scene,
                                 const std::string& pointer, bool startInactive, bool* activeOut) {
    // A value of an unexpected JSON kind deep inside a field must not take the game
    // down: it skips the object like any other error.
    if (objectDepth() >= kMaxObjectDepth) {
        error(pointer, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return nullptr;
    }
    DepthGuard depth;
    try {
        return buildChecked(desc, parent, scene, pointer, startInactive, activeOut);
    } catch (const nlohmann::json::exception& e) {
        error(pointer, e.what());
        return nullptr;
    }
}

GameObject* ObjectBuilder::buildChecked(const json& desc, GameObject* parent, Scene& scene,
                                        const std::string& pointer, bool startInactive, bool* activeOut) {
    if (!desc.is_object()) {
        error(pointer, "an object must be a JSON object");
        return nullptr;
    }
    Engine& engine = Engine::current();
    // Marks where this object's references begin: with 3 pending before and 2 added by it and its
    // children, a failed step cuts the list back to 3.
    const std::size_t pendingBefore = pending_.size();
    GameObject* object = nullptr;
    bool active = true;
    if (desc.contains("template")) {
        object = buildFromTemplate(desc, parent, scene, pointer, active);
        if (!object) {
            return nullptr;
        }
    } else {
        object = &engine.createObjectIn(scene, "GameObject", parent, false);
    }
    if (auto it = desc.find("active"); it != desc.end() && it->is_boolean()) {
        active = it->get<bool>();
    }
    // Stays off while being filled; the final state is set once components and children are in
    // place.
    object->setActive(false);
    bool ok = applyObjectFields(*object, desc, pointer);
    if (ok && desc.contains("components")) {
        ok = addComponents(*object, desc["components"], pointer + "/components");
    }
    if (ok && desc.contains("children")) {
        ok = addChildren(*object, desc["children"], scene, pointer + "/children");
    }
    if (!ok) {
        // References collected inside the skipped object would point into freed components.
        pending_.resize(pendingBefore);
        engine.destroyImmediate(*object);
        return nullptr;
    }
    if (activeOut) {
        *activeOut = active;
    }
    object->setActive(startInactive ? false : active);
    return object;
}

} // namespace engine
