/*
 * Looks up a key's text only when its label is set; the pointer in an entry must itself not be
 * null.
 */
#include "game/screens/LocalizedLabelsNew.h"

#include "engine/ui/UILabel.h"
#include "game/core/Strings.h"

void LocalizedLabelsNew::Fill(std::initializer_list<Entry> labels) {
    for (const auto& [label, key] : labels) {
        if (*label) {
            (*label)->setText(Strings::Get(key));
        }
    }
}
