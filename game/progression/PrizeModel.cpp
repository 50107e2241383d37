#include "game/progression/PrizeModel.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace {
nlohmann::ordered_json load(const char* name) {
    auto doc = engine::Resources::loadJson(name);
    if (!doc) {
        engine::Log::error(std::string(name) + " cannot be read");
        return {};
    }
    return std::move(*doc);
}
} // namespace

void PrizeModel::LoadFile() {
    chests = load("json/chest/chest");
    chestTemplates = load("json/chest/chestTemplate");
    prizeEntryTemplates = load("json/chest/prizeEntryTemplate");
}
