/*
 * Moves the player's head from one ladder place to the next and sends the crowd's heads flying off
 * once it has arrived. A move stores its two ends, puts the crowd at the start, resets the heads
 * and hands over to a routine that slides moveObj and then starts the melts. The routine's id is
 * shared state: nonzero means a move is under way, and disabling the component uses it to finish
 * that move at once.
 */
#include "game/progression/ChallengeHeadManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(ChallengeHeadManager);

void ChallengeHeadManager::fields(engine::FieldVisitor& v) {
    v("MeltHeadMoveLength", MeltHeadMoveLength);
    v("lstMeltHead", lstMeltHead);
    v("normalHead", normalHead);
    v("selfHead", selfHead);
    v("moveObj", moveObj);
    v("meltContent", meltContent);
    v("moveAnim", moveAnim);
}

void ChallengeHeadManager::awake() {
    curve = engine::AnimationCurve::linear(0, 0, 1, 1);
    MeltMaterial = engine::Material::find("ChallengeMelt");
    if (!MeltMaterial) {
        MeltMaterial = std::make_shared<engine::Material>(nullptr, "ChallengeMelt");
    }
    NormalMaterial = std::make_shared<engine::Material>(nullptr, "ChallengeHead");
    for (auto& head : lstMeltHead) {
        if (head) {
            head->InitMeltHead(curve, *MeltMaterial);
            head->Hide();
        }
    }
}

void ChallengeHeadManager::SetMaxPalyer(int curPlayer) {
    for (std::size_t i = 0; i < normalHead.size(); ++i) {
        if (normalHead[i]) {
            // The count includes the player, so 4 players show indices 0 to 2. The signed
            // comparison lets a count of 0 compare with -1 and hide the whole crowd.
            normalHead[i]->setActive(static_cast<long long>(i) < static_cast<long long>(curPlayer) - 1);
        }
    }
}

void ChallengeHeadManager::SetOriginPos() {
    for (auto* o : {moveObj.get(), meltContent.get()}) {
        if (o) {
            o->transform().setLocalPosition(glm::vec3(0));
        }
    }
}

void ChallengeHeadManager::StartMove(const glm::vec3& begin, const glm::vec3& end) {
    beginPos = begin;
    endPos = end;
    if (meltContent) {
        meltContent->transform().setLocalPosition(begin);
    }
    for (auto& head : lstMeltHead) {
        if (head) {
            // Hide stops a melt left over from the last move; Show then puts the head back whole
            // at its origin.
            head->Hide();
            head->Show();
        }
    }
    stopRoutine(moveCoroutine);
    moveCoroutine = startRoutine(moveC());
}

float ChallengeHeadManager::moveLength() const {
    return moveAnim && moveAnim->duration > 0 ? moveAnim->duration : MeltHeadMoveLength;
}

engine::Routine ChallengeHeadManager::moveC() {
    if (moveAnim) {
        moveAnim->resetToBeginning();
        moveAnim->playForward();
    }
    const float length = moveLength();
    for (float t = 0; t < length; t += engine::Time::deltaTime()) {
        if (moveObj) {
            moveObj->transform().setLocalPosition(beginPos +
                                                  (endPos - beginPos) * std::clamp(t / length, 0.0f, 1.0f));
        }
        co_await engine::nextFrame();
    }
    if (moveObj) {
        // The loop ends before t is drawn at length, so the last step is set here.
        moveObj->transform().setLocalPosition(endPos);
    }
    for (auto& head : lstMeltHead) {
        if (head && !lstRandom.empty()) {
            // rdIndex carries over between moves: with four heads and the default list one move
            // uses 0.5, 0.2, 0.4 and 0.8, and the next begins at 0.1. The first modulo keeps the
            // index in range if the list has shrunk.
            rdIndex = rdIndex % static_cast<int>(lstRandom.size());
            head->StartMelt(lstRandom[static_cast<std::size_t>(rdIndex)]);
            rdIndex = (rdIndex + 1) % static_cast<int>(lstRandom.size());
        }
        co_await engine::nextFrame();
    }
    moveCoroutine = 0;
}

void ChallengeHeadManager::onDisable() {
    if (moveCoroutine != 0) {
        stopRoutine(moveCoroutine);
        moveCoroutine = 0;
        if (moveObj) {
            moveObj->transform().setLocalPosition(endPos);
        }
    }
    for (auto& head : lstMeltHead) {
        if (head) {
            head->Hide();
        }
    }
}
