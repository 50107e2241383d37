/*
 * Wires the power-up singletons into the run controller, the statistics and the runner's
 * neighbours, so that those reach the power-ups through slots and callbacks. The raft is reset
 * here but gets no slot, as its pickup adds it to the attachments directly.
 */
#include "game/track/PowerupLinksNew.h"

#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/CoinMagnetNew.h"
#include "game/track/DoubleScoreMultiplierNew.h"
#include "game/track/HelmetNew.h"
#include "game/track/PowerupTallyNew.h"
#include "game/track/RaftNew.h"
#include "game/track/SuperShoesNew.h"

void PowerupLinksNew::Bind(GameNew& game) {
    CharacterAttachmentCollectionNew& attachments = game.Attachment();
    attachments.helmet = &HelmetNew::Instance();
    attachments.helmetAttachment = &HelmetNew::Instance();
    attachments.superShoes = &SuperShoesNew::Instance();
    attachments.superShoesAttachment = &SuperShoesNew::Instance();
    attachments.coinMagnet = &CoinMagnetNew::Instance();
    attachments.doubleScireMutiplier = &DoubleScoreMultiplierNew::Instance();
    GameStatsNew& stats = GameStatsNew::Instance();
    // This callback and the two after it look the helmet up on each call instead of capturing it,
    // so they reach whichever instance exists at that moment.
    stats.helmetWaitForParticlesDelay = [] { return HelmetNew::Instance().WaitForParticlesDelay; };
    stats.helmetHardReset = [] { HelmetNew::Instance().HardReset(); };
    CharacterNeighboursNew::Current().hoverboardActive = [] { return HelmetNew::Instance().IsActive; };
    // A board that ends over water lets the runner jump out of it.
    static engine::EventHandle fromWater = 0;
    // The handle is static so that a second Bind can drop the earlier subscription first;
    // otherwise one event would make the runner jump twice.
    HelmetNew::Instance().OnJumpFromWater.unsubscribe(fromWater);
    fromWater = HelmetNew::Instance().OnJumpFromWater.subscribe([] {
        if (CharacterNew* runner = CharacterNew::Instance()) {
            runner->OnJumpFromWater();
        }
    });
}

void PowerupLinksNew::ResetAll() {
    HelmetNew::ResetInstance();
    CoinMagnetNew::ResetInstance();
    SuperShoesNew::ResetInstance();
    DoubleScoreMultiplierNew::ResetInstance();
    RaftNew::ResetInstance();
    PowerupTallyNew::Reset();
}
