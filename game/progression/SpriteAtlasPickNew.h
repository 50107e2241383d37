#pragma once

#include "engine/ui/UISprite.h"

#include <string>
#include <vector>

// Shows a sprite named by data on a widget, taking it from the first of the given
// atlases that holds it (the widget's own atlas when none does).
class SpriteAtlasPickNew {
public:
    static void Apply(engine::UISprite& sprite, const std::vector<std::string>& atlases,
                      const std::string& name);
};
