#pragma once

#include <string>

namespace engine {

// Catches what C libraries print straight to the terminal (the sound stack reports a
// missing card in a dozen lines) while one call runs, so the caller can pass it on to
// the log instead. One capture at a time; the terminal is restored on destruction.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture and returns what was written meanwhile.
    std::string finish();

private:
    int saved_ = -1;
    int file_ = -1;
};

} // namespace engine
