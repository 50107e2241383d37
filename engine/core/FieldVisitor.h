/*
 * Lets a single `fields` method describe a type's members to interchangeable visitors. The
 * templated call operator looks at a member's static type and either passes it straight to a
 * `visit` overload or first wraps it in an adapter that hides the element type behind a virtual
 * interface. Lists and nested structs recurse: the visitor gets the adapter, asks it to visit its
 * contents, and the adapter calls back into the same operator. Adapters hold a reference to the
 * member, so whatever a visitor assigns lands in the component itself.
 */
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Component;
class Template;
class FieldVisitor;

// Type-erased access to one Ref<T> field.
class RefField {
public:
    virtual ~RefField() = default;
    virtual Object* target() const = 0;
    // Points the field at `object` (for a component field, at its component of the
    // field's type); false when the object has no such component.
    virtual bool assignObject(GameObject* object) = 0;
    // Points the field at exactly this object or component, if its type fits.
    virtual bool assignExact(Object* target) = 0;
    virtual bool wantsComponent() const = 0;
    // A copy that refers to the same field, kept to resolve the reference later.
    virtual std::unique_ptr<RefField> clone() const = 0;
};

// Type-erased access to one std::vector field. Elements are visited with an empty name, and an
// index must be below size(), so a visitor that fills the list calls resize first.
class ListField {
public:
    virtual ~ListField() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t n) = 0;
    virtual void visitElement(std::size_t index, FieldVisitor& visitor) = 0;
};

class StructField {
public:
    virtual ~StructField() = default;
    virtual void visitFields(FieldVisitor& visitor) = 0;
};

// Visits the serialised fields of a component. One `fields` method per component
// type drives reading from JSON, cloning and reference remapping alike:
//
//     void fields(FieldVisitor& v) override { v("speed", speed); v("target", target); }
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void visit(std::string_view name, bool& value) = 0;
    virtual void visit(std::string_view name, int& value) = 0;
    virtual void visit(std::string_view name, std::int64_t& value) = 0;
    virtual void visit(std::string_view name, float& value) = 0;
    virtual void visit(std::string_view name, double& value) = 0;
    virtual void visit(std::string_view name, std::string& value) = 0;
    virtual void visit(std::string_view name, glm::vec2& value) = 0;
    virtual void visit(std::string_view name, glm::vec3& value) = 0;
    virtual void visit(std::string_view name, glm::vec4& value) = 0;
    virtual void visit(std::string_view name, glm::quat& value) = 0;
    virtual void visit(std::string_view name, Color& value) = 0;
    virtual void visit(std::string_view name, AnimationCurve& value) = 0;
    virtual void visit(std::string_view name, TemplateRef& value) = 0;
    virtual void visit(std::string_view name, RefField& value) = 0;
    virtual void visit(std::string_view name, ListField& value) = 0;
    virtual void visit(std::string_view name, StructField& value) = 0;

    template <class T> void operator()(std::string_view name, T& value);
};

namespace detail {

template <class T> class RefFieldOf final : public RefField {
public:
    explicit RefFieldOf(Ref<T>& ref) : ref_(ref) {}
    Object* target() const override { return ref_.get(); }
    bool assignObject(GameObject* object) override;
    bool assignExact(Object* target) override {
        // Null clears the field and counts as success, so false only means that the type did not
        // fit, in which case the field keeps its old target.
        if (!target) {
            ref_.reset();
            return true;
        }
        // The dynamic type decides, so a Ref to a base class also accepts an object of a derived
        // class.
        if (auto* typed = dynamic_cast<T*>(target)) {
            ref_ = Ref<T>(typed);
            return true;
        }
        return false;
    }
    bool wantsComponent() const override { return !std::is_same_v<T, GameObject>; }
    // The clone shares ref_, so it must not outlive the field. For a reference inside a list, the
    // list must have its final size before cloning, because a resize can move the elements.
    std::unique_ptr<RefField> clone() const override { return std::make_unique<RefFieldOf<T>>(ref_); }

private:
    Ref<T>& ref_;
};

template <class T> class ListFieldOf final : public ListField {
public:
    explicit ListFieldOf(std::vector<T>& list) : list_(list) {}
    std::size_t size() const override { return list_.size(); }
    void resize(std::size_t n) override { list_.resize(n); }
    void visitElement(std::size_t index, FieldVisitor& visitor) override {
        // std::vector<bool> packs its bits and has no bool& to hand out, so the element travels
        // through a local and is written back.
        if constexpr (std::is_same_v<T, bool>) {
            bool b = list_[index];
            visitor("", b);
            list_[index] = b;
        } else {
            visitor("", list_[index]);
        }
    }

private:
    std::vector<T>& list_;
};

template <class T> class StructFieldOf final : public StructField {
public:
    explicit StructFieldOf(T& value) : value_(value) {}
    void visitFields(FieldVisitor& visitor) override { value_.fields(visitor); }

private:
    T& value_;
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

} // namespace detail

template <class T> void FieldVisitor::operator()(std::string_view name, T& value) {
    // Enums travel as int: an enumerator of value 2 is visited as 2, and if the visitor stores 3
    // the field becomes the enumerator of value 3.
    if constexpr (std::is_enum_v<T>) {
        int v = static_cast<int>(value);
        visit(name, v);
        value = static_cast<T>(v);
    } else if constexpr (detail::IsRef<T>::value) {
        // This adapter lives on the stack for one visit, so a visitor that wants to resolve the
        // reference later has to keep a clone().
        detail::RefFieldOf field(value);
        visit(name, field);
    } else if constexpr (detail::IsVector<T>::value) {
        detail::ListFieldOf field(value);
        visit(name, static_cast<ListField&>(field));
    } else if constexpr (std::is_class_v<T> && requires(T & t, FieldVisitor & v) { t.fields(v); }) {
        detail::StructFieldOf field(value);
        visit(name, static_cast<StructField&>(field));
    } else {
        // Plain values and classes without a `fields` method, such as glm::vec3, end here, where
        // overload resolution picks the `visit`; a type that no overload accepts does not compile.
        visit(name, value);
    }
}

} // namespace engine
