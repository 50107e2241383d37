#pragma once

// A long-running sound that can be switched on and off.
class SoundLoopNew {
public:
    virtual ~SoundLoopNew() = default;
    virtual void Stop() = 0;
    virtual void Play() = 0;
};
