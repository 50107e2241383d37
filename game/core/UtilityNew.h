#pragma once

#include <string>

namespace engine {
class GameObject;
}

class UtilityNew {
public:
    static void SetLayerRecursively(engine::GameObject& object, int layer);
    // Decimal digits without the sign; 1 for 0.
    static int NumberOfDigits(int value);
    // Compares dotted versions part by part ("1.0.7" vs "1.0.10" is -3); a part that
    // is not a number throws std::invalid_argument.
    static int CompareVersions(const std::string& left, const std::string& right);
};
