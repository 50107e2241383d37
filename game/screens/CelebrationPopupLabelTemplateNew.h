#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "game/core/CharactersNew.h"
#include "game/core/PropTypeNew.h"

#include <string>

namespace engine {
class GameObject;
} // namespace engine

// The celebration popup's reward text: a big label with what was won and a sub label with
// what it means (tokens still missing, what an item does). The count-up of coins writes
// through UpdateCoins frame by frame.
class CelebrationPopupLabelTemplateNew : public engine::Component {
    ENGINE_COMPONENT(CelebrationPopupLabelTemplateNew)
public:
    void fields(engine::FieldVisitor& v) override;
    void onEnable() override;

    // Sits just above the popup's background.
    void Init(int backgroundDepth);
    // The big label's alpha; the sub label keeps its own.
    float Alpha() const;
    void Alpha(float value);

    void SetupCoins();
    void UpdateCoins(int amount);
    void SetupKeys(int amount);
    void SetupPowerup(PropTypeNew kind, int amount);
    void SetupSymbol(CharactersNew::CharacterType character, int amount);
    void SetupEventSpecialHelm(const std::string& helmName);
    void SetupCharacter(const std::string& characterName);
    // Puts the sub label right under the big one, whatever the big label's height.
    void ResetSubLabelPosition();

    static std::string CoinsText(int amount);
    static std::string KeysText(int amount);

    engine::Ref<engine::UILabel> bigLabel, subLabel;
    engine::Ref<engine::GameObject> normalStateGO;

private:
    // Shows the reward text with the big label faded out, ready for the popup's fade-in.
    void showHidden(const std::string& big, const std::string& sub);
    void setTexts(const std::string& big, const std::string& sub);
};
