#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class GameObject;

enum class UITableDirection { Down = 0, Up = 1 };

// Lays its children out in rows and columns sized to their contents (the widgets below
// each child), with padding around each cell.
class UITable : public Component {
    ENGINE_COMPONENT(UITable)
    void fields(FieldVisitor& v) override;
    void start() override { reposition(); }
    void update() override;

    // Children per row; 0 puts them all in one row.
    int columns = 0;
    UITableDirection direction = UITableDirection::Down;
    bool sorted = false; // by name
    bool hideInactive = true;
    glm::vec2 padding{0};
    bool repositionNow = false;
    Event<> onReposition;

    void reposition();
    std::vector<GameObject*> childList() const;
};

} // namespace engine
