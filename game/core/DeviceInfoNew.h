#pragma once

#include <string>

// Facts about the device the interface and effects adapt to.
class DeviceInfoNew {
public:
    enum class PerformanceLevel { Low = 0, Medium = 1, High = 2 };
    enum class FormFactor {
        iPhone = 0,
        iPad = 1,
        small = 2,
        medium = 3,
        large = 4,
        iPhone5 = 5,
        iPhone6 = 6,
        iPhone6Plus = 7
    };

    static DeviceInfoNew& Instance();
    static void ResetForTests();

    bool isTablet() const;
    bool isDeviceLowPerformance() const;

    PerformanceLevel performanceLevel = PerformanceLevel::High;
    std::string deviceModel;
    float dpi = 300;
    bool isHighres = false;
    // Every device is treated as a small phone layout, so the tablet scaling branch of
    // the interface never runs; the classification is kept for diagnostics.
    FormFactor formFactor = FormFactor::small;
    FormFactor screenClass = FormFactor::small;
};
