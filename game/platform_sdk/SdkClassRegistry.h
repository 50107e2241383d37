#pragma once

#include "game/platform_sdk/SdkObject.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Zenpa {

// The classes the SDK can make by their full name ("Zenpa.DemoSdk"). A channel back end
// registers itself here; the facade then binds it when the build's channel names it.
class SdkClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<SdkObject>()>;

    static void Register(const std::string& fullName, Factory factory);
    static void Unregister(const std::string& fullName);
    static bool Has(std::string_view fullName);
    // A new object of the named class; null when no class has that name.
    static std::unique_ptr<SdkObject> Make(std::string_view fullName);

    // A new object of the named class as a T. Throws std::runtime_error when the class is
    // missing or is not a T, with the message the SDK's users look for.
    template <class T>
    static std::unique_ptr<T> CreateInstance(const std::string& className, const char* typeName) {
        std::unique_ptr<SdkObject> made = Make(className);
        if (!made) {
            throw std::runtime_error(className + " 不存在,请检查是否引入" + className);
        }
        if (auto* t = dynamic_cast<T*>(made.get())) {
            made.release();
            return std::unique_ptr<T>(t);
        }
        throw std::runtime_error(className + " 不可转为 " + typeName + ",请检查是否引入" + className);
    }
};

// Registers a class under its full name when the program starts.
#define ZENPA_REGISTER_SDK_CLASS(FullName, Type)                                                             \
    namespace {                                                                                              \
    [[maybe_unused]] const bool registered_##Type = [] {                                                     \
        ::Zenpa::SdkClassRegistry::Register(FullName, [] { return std::make_unique<Type>(); });              \
        return true;                                                                                         \
    }();                                                                                                     \
    }

} // namespace Zenpa
