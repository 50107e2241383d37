// Placeholder entry point until the window and back ends are wired in.
#include "engine/core/Engine.h"

int main() {
    engine::Engine engine;
    engine.step(1.0f / 60.0f);
    return 0;
}
