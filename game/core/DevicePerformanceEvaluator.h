#pragma once

#include <optional>
#include <string>

namespace Global {

enum class PerformanceLevel { VeryLow = 0, Low = 1, Mid = 2, High = 3 };

// What the machine tells about itself; read once from the system.
struct DeviceFacts {
    int systemMemoryMB = 0;
    int graphicsMemoryMB = 0;
    int processorCount = 0;
    std::string processorName;
    std::string graphicsDeviceName;
    std::string deviceModel;
};

// Memory, processor and graphics classes of the device, each worked out on first use.
class DevicePerformanceEvaluator {
public:
    static PerformanceLevel MemoryLevel();
    static PerformanceLevel CPULevel();
    static PerformanceLevel GPULevel();

    static PerformanceLevel classifyMemory(int megabytes);
    static PerformanceLevel classifyProcessor(int count, const std::string& name);
    static PerformanceLevel classifyGraphics(const std::string& name);

    static const DeviceFacts& facts();
    // Tests pin the facts; the cached classes are forgotten.
    static void setFacts(const DeviceFacts& facts);
};

} // namespace Global
