#pragma once

#include "engine/core/AnimationCurve.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

// The JSON form of a curve: {"keys":[[t,v,in,out],...],"pre":"ClampForever","post":"Loop"}.
// This is the form the component field reader takes (keys of two numbers get smooth
// tangents); a tangent may also be written "inf", which makes a stepped key.
class AnimationCurveJson {
public:
    // Nothing (logged, naming `source`) when the document is not a curve.
    static std::optional<AnimationCurve> fromJson(const nlohmann::ordered_json& json,
                                                  std::string_view source = "curve");
    static nlohmann::ordered_json toJson(const AnimationCurve& curve);
};

} // namespace engine
