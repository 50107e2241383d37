/*
 * Builds one record of device facts on first use and keeps it until ResetForTests. Instance copies
 * the model name, then derives density, performance level and screen class. isTablet and
 * isDeviceLowPerformance do not use the stored fields but ask the screen and the evaluator again
 * at each call.
 */
#include "game/core/DeviceInfoNew.h"

#include "engine/core/Screen.h"
#include "game/core/DevicePerformanceEvaluator.h"

#include <cctype>
#include <cmath>
#include <memory>

namespace {

std::unique_ptr<DeviceInfoNew>& slot() {
    static std::unique_ptr<DeviceInfoNew> s;
    return s;
}

// Strips blanks and tabs at both ends; a text made only of them gives an empty string.
std::string trim(const std::string& s) {
    auto a = s.find_first_not_of(" \t");
    auto b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

bool isInteger(const std::string& s, long long& out) {
    // A number of at most 18 characters fits a long long, so stoll below cannot fail on range.
    if (s.empty() || s.size() > 18) {
        return false;
    }
    std::size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (i == s.size()) {
        return false;
    }
    for (std::size_t k = i; k < s.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) {
            return false;
        }
    }
    out = std::stoll(s);
    return true;
}

} // namespace

DeviceInfoNew& DeviceInfoNew::Instance() {
    if (!slot()) {
        auto info = std::make_unique<DeviceInfoNew>();
        const auto& facts = Global::DevicePerformanceEvaluator::facts();
        info->deviceModel = facts.deviceModel;
        float density = engine::Screen::dpi();
        info->dpi = density > 0 ? density : 300;
        info->performanceLevel =
            info->isDeviceLowPerformance() ? PerformanceLevel::Low : PerformanceLevel::High;
        int h = engine::Screen::height();
        // The tablet test comes before the height steps, so a tablet of any height is iPad; a
        // height of exactly 500 is medium and 900 is large.
        info->screenClass = info->isTablet() ? FormFactor::iPad
                            : h < 500        ? FormFactor::small
                            : h < 900        ? FormFactor::medium
                                             : FormFactor::large;
        slot() = std::move(info);
    }
    return *slot();
}

void DeviceInfoNew::ResetForTests() {
    slot().reset();
}

bool DeviceInfoNew::isTablet() const {
    float w = static_cast<float>(engine::Screen::width());
    float h = static_cast<float>(engine::Screen::height());
    float density = engine::Screen::dpi();
    if (density > 0) {
        w /= density;
        h /= density;
    }
    // With a known density this is the diagonal in inches: 1200 x 1600 at 320 dpi is 3.75 x 5,
    // which gives 6.25 and counts as a tablet.
    return std::sqrt(w * w + h * h) >= 6.0f;
}

bool DeviceInfoNew::isDeviceLowPerformance() const {
    const auto& f = Global::DevicePerformanceEvaluator::facts();
    // More than three processors settle the answer before the name is parsed.
    if (f.processorCount > 3) {
        return false;
    }
    auto rev = f.processorName.find("rev");
    if (rev == std::string::npos) {
        return true;
    }
    // Isolates the word after "rev": "ARMv7 rev 4 (v7l)" leaves "4 (v7l)", whose first word 4 is
    // not above 5, so the device is low.
    std::string after = trim(f.processorName.substr(std::min(rev + 3, f.processorName.size())));
    auto blank = after.find(' ');
    if (blank == std::string::npos) {
        return true;
    }
    long long revision = 0;
    if (!isInteger(trim(after.substr(0, blank)), revision) || revision <= 5) {
        return true;
    }
    // Reached only with a revision above 5 and at most three processors; a single shortage is then
    // enough for low.
    return f.graphicsMemoryMB < 250 || f.systemMemoryMB < 512 || f.processorCount < 2;
}
