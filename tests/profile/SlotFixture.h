/*
 * Adds shortcuts for reading saves back: load asks the whole ring for its winning payload, while
 * payloadOf decodes one slot file with the same salt.
 */
#pragma once

#include "game/core/FileUtilNew.h"
#include "profile/ProfileFixture.h"

#include <filesystem>
#include <string>

// The profile's slot ring in a scratch folder, read back with a test salt.
class SlotFixture : public ProfileFixture {
protected:
    using Bytes = FileUtilNew::Bytes;
    const std::string salt = "s3cr3t";

    std::string load() {
        Bytes b = FileUtilNew::Load(basePath(), salt, std::nullopt, true);
        return std::string(b.begin(), b.end());
    }
    std::filesystem::path slot(int n) const { return dir.path() / ("playerdata." + std::to_string(n)); }
    std::string payloadOf(int n) const {
        auto b = FileUtilNew::TryLoadFile(slot(n), Bytes(salt.begin(), salt.end()));
        // The marker keeps a slot that fails to decode apart from one holding an empty payload.
        return b ? std::string(b->begin(), b->end()) : "<invalid>";
    }
};
