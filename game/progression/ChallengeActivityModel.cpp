#include "game/progression/ChallengeActivityModel.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <cctype>
#include <climits>

namespace DataModel {

void ChallengeActivityModel::InitModel(ModelType type) {
    DataModelBase::InitModel(type);
    levels_.clear();
    auto doc = engine::Resources::loadJson(GetTextAssetPath());
    if (!doc || !doc->is_object() || !doc->contains("LstLevel") || !(*doc)["LstLevel"].is_array()) {
        engine::Log::warning("challenge levels cannot be read from " + GetTextAssetPath());
        return;
    }
    for (const auto& row : (*doc)["LstLevel"]) {
        if (!row.is_object()) {
            continue;
        }
        Level l;
        l.LvID = row.value("LvID", 0);
        l.LvMaxHuman = row.value("LvMaxHuman", 0);
        l.LevelTargetName = row.value("LevelTargetName", std::string());
        l.LevelTargetValue = row.value("LevelTargetValue", 0);
        levels_.push_back(l);
    }
    coolDownSeconds_ = doc->value("CoolDownSecond", 0.0);
    durationSeconds_ = doc->value("ActivityDuration", 0.0);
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
