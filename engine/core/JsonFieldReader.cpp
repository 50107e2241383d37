/*
 * Fills typed fields from JSON values and passes error messages to the builder. The visit
 * overloads fetch their value through lookup, check its JSON type, then write the field or call
 * fail, which clears ok_. Lists and structs create a further reader for each nested value and fold
 * its result into this one. In object mode finish must come after the visits, because the names
 * lookup has recorded decide which keys count as unknown.
 */
#include "engine/core/JsonFieldReader.h"

#include "engine/core/ObjectBuilder.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace engine {

using json = nlohmann::ordered_json;

float jsonFloat(const json& value) {
    if (!value.is_number()) {
        return 0;
    }
    double d = value.get<double>();
    // NaN has to be caught before the clamp: it compares false with both limits, so std::clamp
    // would hand it straight through.
    if (std::isnan(d)) {
        return 0;
    }
    if (std::isinf(d)) {
        return static_cast<float>(d); // stepped curve tangents are infinite on purpose
    }
    return static_cast<float>(std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

bool isNumberArray(const json& value, std::size_t n) {
    if (!value.is_array() || value.size() != n) {
        return false;
    }
    for (const auto& e : value) {
        if (!e.is_number()) {
            return false;
        }
    }
    return true;
}

// The JSON and the builder are held by reference, so both must outlive the reader. Names in
// reserved start out as used, which makes finish accept those keys without a visit.
JsonFieldReader::JsonFieldReader(const json& object, ObjectBuilder& builder, std::string where,
                                 std::set<std::string, std::less<>> reserved)
    : source_(object), builder_(builder), where_(std::move(where)), used_(std::move(reserved)) {}

JsonFieldReader JsonFieldReader::forValue(const json& value, ObjectBuilder& builder, std::string where) {
    JsonFieldReader r(value, builder, std::move(where));
    r.valueMode_ = true;
    return r;
}

// Null means there is nothing to read, and the visits then leave their field alone. In value mode
// the name is ignored and the whole source is returned.
const json* JsonFieldReader::lookup(std::string_view name) {
    if (valueMode_) {
        return &source_;
    }
    if (!source_.is_object()) {
        return nullptr;
    }
    auto it = source_.find(std::string(name));
    if (it == source_.end()) {
        return nullptr;
    }
    // Marked on presence, before the type is checked, so a key with a bad value gives its own
    // error and is not reported again as unknown.
    used_.emplace(name);
    return &*it;
}

void JsonFieldReader::fail(std::string_view name, const std::string& message) {
    ok_ = false;
    // The location grows like a path: where_ "a" and name "b" give "a/b". In value mode, or with
    // an empty name, where_ stands alone.
    builder_.error(valueMode_ || name.empty() ? where_ : where_ + "/" + std::string(name), message);
}

bool JsonFieldReader::finish() {
    // A value-mode reader has no keys to check. In object mode a source of another type made
    // lookup return null without an error, so it is reported here.
    if (!valueMode_ && source_.is_object()) {
        for (auto& [key, value] : source_.items()) {
            if (!used_.count(key)) {
                fail(key, "unknown field '" + key + "'");
            }
        }
    } else if (!valueMode_) {
        fail("", "expected a JSON object");
    }
    return ok_;
}

void JsonFieldReader::visit(std::string_view name, bool& value) {
    if (auto* v = lookup(name)) {
        if (v->is_boolean()) {
            value = v->get<bool>();
        } else if (v->is_number_integer()) {
            value = v->get<int>() != 0;
        } else {
            fail(name, "expected true or false");
        }
    }
}

void JsonFieldReader::visit(std::string_view name, int& value) {
    if (auto* v = lookup(name)) {
        // The range is tested on the 64-bit value before narrowing, so 3000000000 is refused
        // instead of wrapping. 2.0 fails too, since it is not stored as an integer.
        if (v->is_number_integer() && v->get<std::int64_t>() >= INT32_MIN &&
            v->get<std::int64_t>() <= INT32_MAX) {
            value = v->get<int>();
        } else {
            fail(name, "expected a whole number");
        }
    }
}

void JsonFieldReader::visit(std::string_view name, std::int64_t& value) {
    if (auto* v = lookup(name)) {
        if (v->is_number_integer()) {
            value = v->get<std::int64_t>();
        } else {
            fail(name, "expected a whole number");
        }
    }
}

void JsonFieldReader::visit(std::string_view name, float& value) {
    if (auto* v = lookup(name)) {
        if (v->is_number()) {
            value = jsonFloat(*v);
        } else {
            fail(name, "expected a number");
        }
    }
}

void JsonFieldReader::visit(std::string_view name, double& value) {
    if (auto* v = lookup(name)) {
        if (v->is_number()) {
            value = v->get<double>();
        } else {
            fail(name, "expected a number");
        }
    }
}

void JsonFieldReader::visit(std::string_view name, std::string& value) {
    if (auto* v = lookup(name)) {
        if (v->is_string()) {
            value = v->get<std::string>();
        } else {
            fail(name, "expected a text");
        }
    }
}

template <class Vec> void JsonFieldReader::readVector(std::string_view name, Vec& value, int n) {
    if (auto* v = lookup(name)) {
        if (!v->is_array() || static_cast<int>(v->size()) != n) {
            fail(name, "expected a list of " + std::to_string(n) + " numbers");
            return;
        }
        for (int i = 0; i < n; ++i) {
            const json& e = (*v)[static_cast<std::size_t>(i)];
            if (!e.is_number()) {
                fail(name, "expected numbers");
                return;
            }
            value[i] = jsonFloat(e);
        }
    }
}

void JsonFieldReader::visit(std::string_view name, glm::vec2& value) {
    readVector(name, value, 2);
}
void JsonFieldReader::visit(std::string_view name, glm::vec3& value) {
    readVector(name, value, 3);
}
void JsonFieldReader::visit(std::string_view name, glm::vec4& value) {
    readVector(name, value, 4);
}

void JsonFieldReader::visit(std::string_view name, glm::quat& value) {
    if (auto* v = lookup(name)) {
        if (isNumberArray(*v, 3)) {
            glm::vec3 e(jsonFloat((*v)[0]), jsonFloat((*v)[1]), jsonFloat((*v)[2]));
            value = Transform::euler(e);
        } else if (isNumberArray(*v, 4)) {
            // The glm::quat constructor takes w first while the JSON order is x, y, z, w, so index
            // 3 leads. [0, 0, 0, 1] gives the identity rotation. The numbers are not normalised
            // here.
            value = glm::quat(jsonFloat((*v)[3]), jsonFloat((*v)[0]), jsonFloat((*v)[1]), jsonFloat((*v)[2]));
        } else {
            fail(name, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
        }
    }
}

// Assigns out only after the checks have passed, so visit can hand in its field directly and keep
// the old colour on failure.
bool JsonFieldReader::parseColor(const json& v, Color& out) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') {
            s.erase(0, 1);
        }
        // Six digits mean opaque, eight carry alpha last. "#ff8000" loses its hash and gives the
        // bytes 255, 128, 0 with alpha 255.
        if (s.size() != 6 && s.size() != 8) {
            return false;
        }
        // The digits are checked first because std::stoul throws on text that does not start with
        // a number and would accept a pair like "1g" as 1.
        for (char c : s) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) {
                return false;
            }
        }
        auto byte = [&](std::size_t i) {
            return static_cast<std::uint8_t>(std::stoul(s.substr(i, 2), nullptr, 16));
        };
        out = Color::fromBytes(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 255);
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                return false;
            }
            c[i] = jsonFloat(v[i]);
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

void JsonFieldReader::visit(std::string_view name, Color& value) {
    if (auto* v = lookup(name)) {
        if (!parseColor(*v, value)) {
            fail(name, "expected a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
        }
    }
}

namespace {
// Names are case-sensitive, and two pairs share a mode: Once with Clamp, and ClampForever with
// Default. Other values return false and leave out as it was.
bool parseWrap(const json& v, WrapMode& out) {
    if (!v.is_string()) {
        return false;
    }
    const std::string s = v.get<std::string>();
    if (s == "Once" || s == "Clamp") {
        out = WrapMode::Once;
    } else if (s == "Loop") {
        out = WrapMode::Loop;
    } else if (s == "PingPong") {
        out = WrapMode::PingPong;
    } else if (s == "ClampForever" || s == "Default") {
        out = WrapMode::ClampForever;
    } else {
        return false;
    }
    return true;
}
} // namespace

// Works on locals and assigns out last, so a failure at any point leaves the caller's curve
// unchanged. Wrap modes that are not given stay ClampForever.
bool JsonFieldReader::parseCurve(const json& value, AnimationCurve& out) {
    const json* keys = &value;
    WrapMode pre = WrapMode::ClampForever;
    WrapMode post = WrapMode::ClampForever;
    if (value.is_object()) {
        auto it = value.find("keys");
        if (it == value.end()) {
            return false;
        }
        keys = &*it;
        if (value.contains("pre") && !parseWrap(value["pre"], pre)) {
            return false;
        }
        if (value.contains("post") && !parseWrap(value["post"], post)) {
            return false;
        }
    }
    if (!keys->is_array()) {
        return false;
    }
    std::vector<Keyframe> frames;
    // Runs parallel to frames: true marks a two-number key, whose tangents must wait until its
    // right-hand neighbour has been read.
    std::vector<bool> smooth;
    for (const auto& k : *keys) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
            return false;
        }
        for (const auto& n : k) {
            if (!n.is_number()) {
                return false;
            }
        }
        Keyframe f{jsonFloat(k[0]), jsonFloat(k[1]), 0, 0};
        if (k.size() == 4) {
            f.inTangent = jsonFloat(k[2]);
            f.outTangent = jsonFloat(k[3]);
        }
        frames.push_back(f);
        smooth.push_back(k.size() == 2);
    }
    // Smooth tangents: the slope between the neighbouring keys.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!smooth[i] || frames.size() < 2) {
            continue;
        }
        // At either end the key itself stands in for the missing neighbour, giving a one-sided
        // slope. Keys [0, 0], [1, 4], [4, 6] get 4/1 = 4, then 6/4 = 1.5, then 2/3. Keys are taken
        // in the listed order, with no sorting before this.
        const Keyframe& a = frames[i == 0 ? 0 : i - 1];
        const Keyframe& b = frames[i + 1 < frames.size() ? i + 1 : i];
        float dt = b.time - a.time;
        // Neighbours at the same time would divide by zero, so the tangent is made flat.
        float slope = dt != 0 ? (b.value - a.value) / dt : 0;
        frames[i].inTangent = frames[i].outTangent = slope;
    }
    out = AnimationCurve(std::move(frames));
    out.preWrapMode = pre;
    out.postWrapMode = post;
    return true;
}

void JsonFieldReader::visit(std::string_view name, AnimationCurve& value) {
    if (auto* v = lookup(name)) {
        if (!parseCurve(*v, value)) {
            fail(name, "expected a curve: {\"keys\": [[time, value(, in, out)], ...]}");
        }
    }
}

void JsonFieldReader::visit(std::string_view name, TemplateRef& value) {
    if (auto* v = lookup(name)) {
        if (v->is_string()) {
            value = TemplateRef(v->get<std::string>());
        } else if (v->is_null()) {
            value = TemplateRef();
        } else {
            fail(name, "expected a template path");
        }
    }
}

void JsonFieldReader::visit(std::string_view name, RefField& value) {
    if (auto* v = lookup(name)) {
        if (v->is_null()) {
            value.assignExact(nullptr);
        } else if (v->is_string()) {
            std::string where = valueMode_ ? where_ : where_ + "/" + std::string(name);
            // The path is not resolved here. The builder gets a clone of the field with the path
            // and its location, so a visit without an error does not yet mean that the target
            // exists.
            builder_.deferReference(value.clone(), v->get<std::string>(), where);
        } else {
            fail(name, "expected an object path or null");
        }
    }
}

void JsonFieldReader::visit(std::string_view name, ListField& value) {
    auto* v = lookup(name);
    if (!v) {
        return;
    }
    if (!v->is_array()) {
        fail(name, "expected a list");
        return;
    }
    value.resize(v->size());
    std::string base = valueMode_ ? where_ : where_ + "/" + std::string(name);
    for (std::size_t i = 0; i < v->size(); ++i) {
        const json& element = (*v)[i];
        std::string where = base + "/" + std::to_string(i);
        // Every element is read in value mode; a struct element opens its own object reader.
        JsonFieldReader elementReader = forValue(element, builder_, where);
        value.visitElement(i, elementReader);
        // One bad element marks the whole list as failed, but the loop goes on so that later
        // elements are read and reported too.
        ok_ = ok_ && elementReader.ok_;
    }
}

void JsonFieldReader::visit(std::string_view name, StructField& value) {
    auto* v = lookup(name);
    if (!v) {
        return;
    }
    if (!v->is_object()) {
        fail(name, "expected an object");
        return;
    }
    JsonFieldReader inner(*v, builder_, valueMode_ ? where_ : where_ + "/" + std::string(name));
    value.visitFields(inner);
    // finish has to stand on the left: with ok_ first, an earlier failure would short-circuit it
    // and the struct's unknown keys would go unreported.
    ok_ = inner.finish() && ok_;
}

} // namespace engine
