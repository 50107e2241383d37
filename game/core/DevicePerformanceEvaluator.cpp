/*
 * Grades the memory, processor and graphics of the device. Each level method takes the facts,
 * which are read from the system on first demand, passes them to a classify function that depends
 * on its arguments alone, and caches the result in one shared State. Later calls return the cached
 * level without grading again.
 */
#include "game/core/DevicePerformanceEvaluator.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <thread>

namespace Global {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Reads "Key: value" lines of a /proc file.
std::string procValue(const char* file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    // A file that cannot be opened yields no lines, so the result is the empty string, the same as
    // for a missing key.
    while (std::getline(in, line)) {
        // Searching backwards from position 0 tests for a prefix only. The first match wins, so
        // the first processor listed names them all.
        if (line.rfind(key, 0) == 0) {
            auto colon = line.find(':');
            if (colon != std::string::npos) {
                auto v = line.substr(colon + 1);
                // If the value is all blanks the search gives npos, and erase then removes
                // everything.
                v.erase(0, v.find_first_not_of(" \t"));
                return v;
            }
        }
    }
    return "";
}

// The graphics name and memory are not filled in here and keep their defaults, empty and 0.
DeviceFacts readFacts() {
    DeviceFacts f;
    std::istringstream mem(procValue("/proc/meminfo", "MemTotal"));
    long long kb = 0;
    // Reading stops at the unit behind the number; an empty text leaves kb at 0.
    mem >> kb;
    f.systemMemoryMB = static_cast<int>(std::min<long long>(kb / 1024, 1 << 30));
    // The library may report 0 when the count is unknown, which classifyProcessor grades as Low.
    f.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    f.processorName = procValue("/proc/cpuinfo", "model name");
    f.deviceModel = "Desktop";
    return f;
}

// An empty optional marks a value that has not been worked out yet.
struct State {
    std::optional<DeviceFacts> facts;
    std::optional<PerformanceLevel> memory, cpu, gpu;
};

State& state() {
    static State s;
    return s;
}

bool containsAny(const std::string& text, std::initializer_list<const char*> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const char* p) { return text.find(p) != std::string::npos; });
}

} // namespace

const DeviceFacts& DevicePerformanceEvaluator::facts() {
    auto& s = state();
    if (!s.facts) {
        s.facts = readFacts();
    }
    return *s.facts;
}

void DevicePerformanceEvaluator::setFacts(const DeviceFacts& f) {
    state() = State{};
    state().facts = f;
}

PerformanceLevel DevicePerformanceEvaluator::classifyMemory(int mb) {
    if (mb < 1000) {
        return PerformanceLevel::VeryLow;
    }
    if (mb < 2000) {
        return PerformanceLevel::Low;
    }
    // 4096 itself is still Mid; 4097 is High.
    return mb <= 4096 ? PerformanceLevel::Mid : PerformanceLevel::High;
}

PerformanceLevel DevicePerformanceEvaluator::classifyProcessor(int count, const std::string& name) {
    std::string n = lower(name);
    // Exactly four processors are judged by name first; the count rules below would make them Mid
    // whatever the name.
    if (count == 4) {
        return containsAny(n, {"mt67", "a22", "cortex-a53"}) ? PerformanceLevel::Mid : PerformanceLevel::Low;
    }
    if (count < 3) {
        return PerformanceLevel::Low;
    }
    // Counts of 3, 5 and 6 arrive here as Mid, 7 and more as High.
    return count > 6 ? PerformanceLevel::High : PerformanceLevel::Mid;
}

PerformanceLevel DevicePerformanceEvaluator::classifyGraphics(const std::string& name) {
    std::string n = lower(name);
    // The parts must be written in lower case because the name has been lowered: "Mali-G52"
    // contains "mali-g5" and ends up as Mid below.
    if (containsAny(n, {"powervr ge8", "powervr sgx", "adreno 3", "mali-400", "mali-t7"})) {
        return PerformanceLevel::Low;
    }
    if (containsAny(n, {"powervr gm9", "adreno 5", "mali-g5", "mali-t8"})) {
        return PerformanceLevel::Mid;
    }
    // A name found in neither list, even an empty one, counts as High.
    return PerformanceLevel::High;
}

PerformanceLevel DevicePerformanceEvaluator::MemoryLevel() {
    auto& s = state();
    if (!s.memory) {
        s.memory = classifyMemory(facts().systemMemoryMB);
    }
    return *s.memory;
}

PerformanceLevel DevicePerformanceEvaluator::CPULevel() {
    auto& s = state();
    if (!s.cpu) {
        s.cpu = classifyProcessor(facts().processorCount, facts().processorName);
    }
    return *s.cpu;
}

PerformanceLevel DevicePerformanceEvaluator::GPULevel() {
    auto& s = state();
    if (!s.gpu) {
        s.gpu = classifyGraphics(facts().graphicsDeviceName);
    }
    return *s.gpu;
}

} // namespace Global
