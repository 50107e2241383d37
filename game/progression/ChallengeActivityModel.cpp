#include "game/progression/ChallengeActivityModel.h"

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

#include <cctype>
#include <climits>

namespace DataModel {
namespace {

bool kindsHold(const engine::Json::Value& row) {
    for (const char* key : {"LvID", "LvMaxHuman", "LevelTargetValue"}) {
        const auto* v = engine::Json::find(row, key);
        if (v && !engine::Json::asInt32(*v)) {
            return false;
        }
    }
    const auto* name = engine::Json::find(row, "LevelTargetName");
    return !name || name->is_string();
}

} // namespace

void ChallengeActivityModel::InitModel(ModelType type) {
    DataModelBase::InitModel(type);
    levels_.clear();
    auto doc = engine::Resources::loadJson(GetTextAssetPath());
    if (!doc || !doc->is_object() || !doc->contains("LstLevel") || !(*doc)["LstLevel"].is_array()) {
        engine::Log::warning("challenge levels cannot be read from " + GetTextAssetPath());
        return;
    }
    const auto& rows = (*doc)["LstLevel"];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (!row.is_object()) {
            continue;
        }
        // A value of the wrong kind (a number in quotes) falls back to its default
        // instead of stopping the start-up.
        if (!kindsHold(row)) {
            engine::Log::warning(GetTextAssetPath() + ": LstLevel[" + std::to_string(i) +
                                 "] holds a value of the wrong kind; its default is used");
        }
        Level l;
        l.LvID = engine::Json::getInt(row, "LvID");
        l.LvMaxHuman = engine::Json::getInt(row, "LvMaxHuman");
        l.LevelTargetName = engine::Json::getString(row, "LevelTargetName");
        l.LevelTargetValue = engine::Json::getInt(row, "LevelTargetValue");
        levels_.push_back(l);
    }
    coolDownSeconds_ = engine::Json::getDouble(*doc, "CoolDownSecond");
    durationSeconds_ = engine::Json::getDouble(*doc, "ActivityDuration");
}

void ChallengeActivityModel::FromFile(const std::string& text) {
    // Only a plain decimal number counts; anything else starts the ladder from 0.
    long long v = 0;
    bool ok = !text.empty() && text.size() <= 9;
    for (char c : text) {
        ok = ok && std::isdigit(static_cast<unsigned char>(c));
    }
    if (ok) {
        v = std::stoll(text);
    }
    curLevel_ = ok ? static_cast<int>(v) : 0;
}

const ChallengeActivityModel::Level* ChallengeActivityModel::CurLevelObj() const {
    if (curLevel_ < 0 || curLevel_ >= static_cast<int>(levels_.size())) {
        return nullptr;
    }
    return &levels_[static_cast<std::size_t>(curLevel_)];
}

void ChallengeActivityModel::BeginChallenge() {
    begun_ = true;
    SaveData();
}

void ChallengeActivityModel::ReportPlayerGrades(int value) {
    const Level* level = CurLevelObj();
    if (!begun_ || !level) {
        return;
    }
    if (value >= level->LevelTargetValue && curLevel_ < INT_MAX) {
        ++curLevel_;
        SaveData();
    }
}

void ChallengeActivityModel::EndChallenge(bool success) {
    begun_ = false;
    coolingDown_ = !success;
    SaveData();
}

} // namespace DataModel
