#pragma once

#include <array>
#include <string>

namespace DataModel {

// The kinds of saved data model; a kind's name is also its class's and file's name.
enum class ModelType { ChallengeActivityModel = 0 };

constexpr std::array<ModelType, 1> kAllModelTypes = {ModelType::ChallengeActivityModel};

inline std::string modelTypeName(ModelType type) {
    switch (type) {
    case ModelType::ChallengeActivityModel:
        return "ChallengeActivityModel";
    }
    return "Unknown";
}

} // namespace DataModel
