// The small developer-tool components: a position logger and the test button.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/ISDKGateway.h"
#include "game/core/LogPos.h"
#include "game/core/TestButton.h"

#include <glm/gtx/norm.hpp>
#include <sstream>

ENGINE_REGISTER_COMPONENT(LogPos);
ENGINE_REGISTER_COMPONENT(TestButton);

void LogPos::update() {
    glm::vec3 p = transform().position();
    // Compares squared distances to save a square root: 1e-10 stands for a move of 1e-5 units, so
    // smaller rounding noise is not logged.
    if (glm::distance2(p, oriPos) >= 1e-10f) {
        std::ostringstream line;
        line << name() << " pos changed to (" << p.x << ", " << p.y << ", " << p.z << ")";
        engine::Log::info(line.str());
    }
}

void TestButton::awake() {
    if (ISDKGateway::DevToolsOn()) {
        gameObject().setActive(true);
    } else {
        // With developer tools off the whole object is destroyed rather than hidden, so nothing
        // can switch the button on later.
        engine::Engine::current().destroy(gameObject());
    }
}
