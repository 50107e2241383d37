/*
 * Keeps a list of running attachments and advances their routines. Add lists an attachment and
 * starts its routine, Update steps the routines and drops the finished ones, and the remaining
 * calls pass a stop, pause, resume or reset on to the listed attachments.
 */
#include "game/run/CharacterAttachmentCollectionNew.h"

#include <algorithm>

void CharacterAttachmentCollectionNew::Add(ICharacterAttachmentNew& modifier) {
    if (IsActive(&modifier)) {
        // Already listed: reset and restart it, so it is never stepped twice per Update.
        modifier.Reset();
    } else {
        modifiers.push_back(&modifier);
    }
    modifier.Current(modifier.Begain());
}

void CharacterAttachmentCollectionNew::Update() {
    if (modifiers.empty()) {
        return;
    }
    deadModifiers.clear();
    // Attachments added by a step wait for the next call; index, since Add may grow the list.
    const std::size_t n = modifiers.size();
    // The second bound matters when a step calls Reset, which empties the list during the loop.
    for (std::size_t i = 0; i < n && i < modifiers.size(); ++i) {
        ICharacterAttachmentNew* modifier = modifiers[i];
        if (modifier->Paused()) {
            continue;
        }
        if (!modifier->Current().step()) {
            deadModifiers.push_back(modifier);
        }
    }
    // Removal waits until here so the indexes above stay valid.
    for (ICharacterAttachmentNew* dead : deadModifiers) {
        auto it = std::find(modifiers.begin(), modifiers.end(), dead);
        if (it != modifiers.end()) {
            modifiers.erase(it);
        }
    }
}

bool CharacterAttachmentCollectionNew::IsActive(const ICharacterAttachmentNew* modifier) const {
    return modifier && std::find(modifiers.begin(), modifiers.end(), modifier) != modifiers.end();
}

// Only signals the attachments; they stay listed until Update sees their routines end.
void CharacterAttachmentCollectionNew::Stop() {
    for (auto* m : modifiers) {
        m->Stop(StopFlagNew::STOP);
    }
}

void CharacterAttachmentCollectionNew::StopWithNoEnding() {
    for (auto* m : modifiers) {
        m->Stop(StopFlagNew::STOP_NO_ENDING);
    }
}

void CharacterAttachmentCollectionNew::Pause() {
    for (auto* m : modifiers) {
        m->Pause();
    }
}

void CharacterAttachmentCollectionNew::PauseInFlypackMode() {
    for (auto* m : modifiers) {
        if (m->ShouldPauseInFlypack()) {
            m->Pause();
        }
    }
}

void CharacterAttachmentCollectionNew::Resume() {
    for (auto* m : modifiers) {
        m->Resume();
    }
}

void CharacterAttachmentCollectionNew::Reset() {
    for (auto* m : modifiers) {
        m->Reset();
    }
    modifiers.clear();
}
