#pragma once

#include "engine/core/Ref.h"
#include "game/core/CharactersNew.h"
#include "game/screens/LevelUpAwardUINew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class AudioSource;
class UILabel;
class UISprite;
} // namespace engine

// The level-up popup: the new level in digit sprites and up to three items naming what
// the level brings (the multiplier always, then a character, a city, a hoverboard).
class LevelUpPopUpNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(LevelUpPopUpNew)

    static constexpr const char* kName = "LevelUpPopup";
    static constexpr int kItems = 3;

    // The popup made first; the items read what it found to unlock.
    static LevelUpPopUpNew* instance();

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void AfterShow() override;

    void RefreshInfo();
    void ShowScoreMultiple();
    // A number of one to three digits on digit sprites "A_sz0".."A_sz9"; the unused
    // sprites are switched off. Larger numbers show 999.
    // Sets a label that the template may leave out.
    static void SetText(const engine::Ref<engine::UILabel>& label, const std::string& text);
    static void ShowDigits(const std::vector<engine::Ref<engine::UISprite>>& digits, int value);
    // Where the items of a layout of `count` entries stand.
    static std::vector<glm::vec3> ItemPlaces(int count);

    engine::Ref<engine::UILabel> label_levelup;
    engine::Ref<engine::UILabel> label_multiple;
    engine::Ref<engine::UILabel> label_locktip;
    engine::Ref<engine::UILabel> level;
    CharactersNew::CharacterType canUnlockCharType = CharactersNew::CharacterType::None;
    std::vector<engine::Ref<engine::UISprite>> scoreMultiple;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::Ref<LevelUpAwardUINew>> levelUpAwards;
    // In the order the entries were found.
    std::vector<LevelUpAwardType> levelAwardDic;
    std::string newSceneName;
};
