#pragma once

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

class UtilsNew {
public:
    static std::string toTitleCase(const std::string& text);
    // Every ASCII letter in upper case; other bytes (UTF-8 included) stay as they are.
    static std::string toUpper(std::string text);
    // A positive mask drawn once per launch.
    static int GetXorRandomValueForThisSession();
    static int EncryptDecryptXORValue(int value) { return value ^ GetXorRandomValueForThisSession(); }
    // "/Root/Child" for an object; "" for none.
    static std::string GetLongName(const engine::GameObject* object);
    static std::string GetLongNameList(const std::vector<const engine::Component*>& components);
    static std::string GetIntBinaryString(int value);
    // A stored date (microseconds since 1970, see PlayerInfoNew); the default for a missing,
    // empty or unreadable text.
    static std::int64_t StringToDateTime(const std::string& text, std::int64_t defaultDate);
    // A debug bar: a button of the colour near the top, `ratio` of the screen wide.
    static void Bar(const std::string& text, float ratio, int offset, engine::Color colour);

    template <class T> static T* FindObject() {
        auto all = engine::Engine::current().findObjectsOfType<T>();
        if (all.empty()) {
            engine::Log::warning("Could not find object of type " + kindName<T>() + ".");
            return nullptr;
        }
        if (all.size() > 1) {
            engine::Log::warning("More than one instance found of type " + kindName<T>() + ".");
        }
        return all.front();
    }
    template <class T> static T* FindObject(const engine::Component& asking) {
        T* found = engine::Engine::current().findObjectOfType<T>();
        if (!found) {
            engine::Log::warning("GameNew object '" + asking.name() + "' could not find object of type " +
                                 kindName<T>() + ".");
        }
        return found;
    }
    template <class T> static T* FindComponentInThisOrParents(engine::GameObject& object) {
        return object.getComponentInParent<T>();
    }
    template <class T> static T* FindComponentInParents(const engine::Component& component) {
        auto* parent = component.gameObject().parent();
        return parent ? parent->getComponentInParent<T>() : nullptr;
    }

private:
    template <class T> static std::string kindName() {
        if constexpr (requires { T::kTypeName; }) {
            return T::kTypeName;
        } else {
            return typeid(T).name();
        }
    }
};
