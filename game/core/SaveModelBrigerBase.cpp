/*
 * Holds the platform-independent half of saving: which models to write, which to read, and how a
 * text is sealed with a keyed digest. Derived classes supply the file access through SaveData and
 * LoadCacheData. Encrypt and Decrypt must see the same key setting, or the digest no longer
 * matches.
 */
#include "game/core/SaveModelBrigerBase.h"

#include "engine/core/Log.h"
#include "engine/io/Crypto.h"
#include "engine/io/SettingsStore.h"

#include <exception>

namespace DataModel {

void SaveModelBrigerBase::SaveAllData(const std::map<ModelType, std::unique_ptr<DataModelBase>>& models) {
    for (auto& [type, model] : models) {
        // Empty slots and unchanged models are skipped. The dirty flag is not cleared here.
        if (model && model->IsDirty) {
            SaveData(*model);
        }
    }
}

std::map<ModelType, std::string> SaveModelBrigerBase::LoadAllData() {
    std::map<ModelType, std::string> texts;
    for (ModelType type : kAllModelTypes) {
        // Every type gets an entry, even when its text is empty.
        texts[type] = LoadCacheData(type);
    }
    return texts;
}

std::string SaveModelBrigerBase::key() const {
    return engine::SettingsStore::instance().getString(kKeySetting, kDefaultKey);
}

std::string SaveModelBrigerBase::Encrypt(const std::string& text) const {
    try {
        auto tag = engine::Crypto::hmacSha256(key(), text);
        // The digest goes after the text as raw bytes: 10 bytes of text become 42, then 56 Base64
        // characters.
        std::string all = text;
        all.append(reinterpret_cast<const char*>(tag.data()), tag.size());
        return engine::Crypto::base64Encode(all);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Encryption error: ") + e.what());
        return text;
    }
}

std::string SaveModelBrigerBase::Decrypt(const std::string& text) const {
    auto bytes = engine::Crypto::base64Decode(text);
    if (!bytes) {
        engine::Log::error("Decryption error: the text is not Base64");
        return "";
    }
    // The length of a SHA-256 digest in bytes. The size check below keeps the end() - kTag
    // iterators inside the buffer; exactly 32 bytes means an empty text.
    constexpr std::size_t kTag = 32;
    if (bytes->size() < kTag) {
        engine::Log::error("Decryption error: too short to hold a digest");
        return "";
    }
    std::string data(bytes->begin(), bytes->end() - kTag);
    std::string stored(bytes->end() - kTag, bytes->end());
    auto tag = engine::Crypto::hmacSha256(key(), data);
    if (!CompareHashes(stored, std::string(tag.begin(), tag.end()))) {
        engine::Log::error("Data integrity check failed");
        return "";
    }
    return data;
}

bool SaveModelBrigerBase::CompareHashes(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Differences are gathered over the full length with no early exit, so the time taken does not
    // show where the first mismatch lies.
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

} // namespace DataModel
