#pragma once

#include "engine/core/Ref.h"
#include "game/core/LanguageKey.h"

#include <initializer_list>
#include <utility>

namespace engine {
class UILabel;
}

// Fills a screen's fixed labels from the language table; a label the template leaves
// unset is passed over.
class LocalizedLabelsNew {
public:
    using Entry = std::pair<engine::Ref<engine::UILabel>*, LanguageKey>;
    static void Fill(std::initializer_list<Entry> labels);
};
