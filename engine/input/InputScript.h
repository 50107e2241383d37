#pragma once

#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A file of gestures for `runner --input FILE`: one gesture per line, starting with
// the frame it begins on (frames counted by the input system from 0).
//
//     # comment
//     120 swipe left            (left, right, up, down; optional frame count)
//     300 tap 640 360           (position optional: the screen centre)
//     400 doubletap
//     450 hold 30 640 360       (frames, optional position)
//     460 drag 100 100 400 100  (from, to, optional frame count)
//     470 press 10 10 / move 20 20 / release / cancel
//     500 key escape            (optional frame count to hold it)
//
// Positions are pixels from the bottom left. A gesture that is due while another
// still plays waits for it.
class InputScript {
public:
    enum class Kind { Swipe, Drag, Tap, DoubleTap, Hold, Press, Move, Release, Cancel, Key };
    struct Entry {
        std::uint64_t frame = 0;
        int line = 0;
        Kind kind = Kind::Tap;
        SwipeDirection direction = SwipeDirection::Up;
        bool hasPosition = false;
        glm::vec2 position{0};
        glm::vec2 to{0};
        int frames = 0;
        KeyCode key = KeyCode::None;
    };

    // Nothing (and `error` set to "FILE:LINE: reason") when a line does not parse.
    static std::optional<InputScript> parse(std::string_view text, std::string_view fileName,
                                            std::string* error = nullptr);
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string* error = nullptr);

    // In frame order; lines due on the same frame keep their file order.
    const std::vector<Entry>& entries() const { return entries_; }
    static void apply(const Entry& entry, SyntheticInput& input);

private:
    std::vector<Entry> entries_;
};

} // namespace engine
