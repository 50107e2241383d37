#pragma once

#include "game/run/ICharacterAttachmentNew.h"

#include <vector>

class HelmetNew;
class SuperShoesNew;
class CoinMagnetNew;
class DoubleScoreMultiplierNew;

// The running power-up attachments, stepped once per frame in the order they came.
// Attachments are owned elsewhere (they are process-long singletons); the collection
// only keeps them while their routine runs.
class CharacterAttachmentCollectionNew {
public:
    void Add(ICharacterAttachmentNew& modifier);
    void Update();
    bool IsActive(const ICharacterAttachmentNew* modifier) const;
    void Stop();
    void StopWithNoEnding();
    void Pause();
    void PauseInFlypackMode();
    void Resume();
    void Reset();

    const std::vector<ICharacterAttachmentNew*>& Modifiers() const { return modifiers; }

    // The attachment singletons, set by whoever builds them (the track's power-ups).
    HelmetNew* helmet = nullptr;
    SuperShoesNew* superShoes = nullptr;
    CoinMagnetNew* coinMagnet = nullptr;
    DoubleScoreMultiplierNew* doubleScireMutiplier = nullptr;
    ICharacterAttachmentNew* helmetAttachment = nullptr;
    ICharacterAttachmentNew* superShoesAttachment = nullptr;

private:
    std::vector<ICharacterAttachmentNew*> modifiers;
    std::vector<ICharacterAttachmentNew*> deadModifiers;
};
