/*
 * Forwards each call to the TimeState of the engine that is current at that moment, so no clock is
 * stored here. Reads return that state as it stands, and the two setters write straight into it.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
    return Engine::current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::current().time().unscaledDeltaTime;
}
float Time::timeScale() {
    return Engine::current().time().timeScale;
}
void Time::setTimeScale(float scale) {
    // Negative scales become 0, e.g. -0.5 stores 0, which stops scaled time instead of running it
    // backwards.
    Engine::current().time().timeScale = scale < 0 ? 0 : scale;
}
double Time::time() {
    return Engine::current().time().time;
}
double Time::unscaledTime() {
    return Engine::current().time().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return Engine::current().time().realtimeSinceStartup;
}
std::uint64_t Time::frameCount() {
    return Engine::current().time().frameCount;
}
int Time::targetFrameRate() {
    return Engine::current().time().targetFrameRate;
}
void Time::setTargetFrameRate(int fps) {
    Engine::current().time().targetFrameRate = fps;
}

} // namespace engine
