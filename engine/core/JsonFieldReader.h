#pragma once

#include "engine/core/FieldVisitor.h"

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class ObjectBuilder;

// A JSON number as a float, held inside the float range (converting a larger double is
// undefined); 0 for anything that is not a number.
float jsonFloat(const nlohmann::ordered_json& value);
// True for an array of exactly `n` numbers.
bool isNumberArray(const nlohmann::ordered_json& value, std::size_t n);

// Reads a component's fields from its JSON description. A field that is absent keeps
// its default; a field of the wrong shape, or a key that names no field, is an error.
class JsonFieldReader final : public FieldVisitor {
public:
    // Object mode: fields are looked up by name in `object`.
    JsonFieldReader(const nlohmann::ordered_json& object, ObjectBuilder& builder, std::string where,
                    std::set<std::string, std::less<>> reserved = {});
    // Value mode: every visit reads `value` itself (list elements).
    static JsonFieldReader forValue(const nlohmann::ordered_json& value, ObjectBuilder& builder,
                                    std::string where);

    // Reports unknown keys; false if any field failed.
    bool finish();
    bool ok() const { return ok_; }

    void visit(std::string_view name, bool& value) override;
    void visit(std::string_view name, int& value) override;
    void visit(std::string_view name, std::int64_t& value) override;
    void visit(std::string_view name, float& value) override;
    void visit(std::string_view name, double& value) override;
    void visit(std::string_view name, std::string& value) override;
    void visit(std::string_view name, glm::vec2& value) override;
    void visit(std::string_view name, glm::vec3& value) override;
    void visit(std::string_view name, glm::vec4& value) override;
    void visit(std::string_view name, glm::quat& value) override;
    void visit(std::string_view name, Color& value) override;
    void visit(std::string_view name, AnimationCurve& value) override;
    void visit(std::string_view name, TemplateRef& value) override;
    void visit(std::string_view name, RefField& value) override;
    void visit(std::string_view name, ListField& value) override;
    void visit(std::string_view name, StructField& value) override;

    // Parses a curve: {"keys": [[t, v, in, out] or [t, v], ...], "pre": "Loop", "post": "ClampForever"}
    // or just the list of keys. Keys without tangents get smooth ones.
    static bool parseCurve(const nlohmann::ordered_json& value, AnimationCurve& out);
    static bool parseColor(const nlohmann::ordered_json& value, Color& out);

private:
    const nlohmann::ordered_json* lookup(std::string_view name);
    void fail(std::string_view name, const std::string& message);
    template <class Vec> void readVector(std::string_view name, Vec& value, int n);

    const nlohmann::ordered_json& source_;
    ObjectBuilder& builder_;
    std::string where_;
    std::set<std::string, std::less<>> used_;
    bool valueMode_ = false;
    bool ok_ = true;
};

} // namespace engine
