#pragma once

#include "game/core/DataModelBase.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace DataModel {

// Writes and reads the data models' files; exchangeable per platform.
class SaveModelBrigerBase {
public:
    virtual ~SaveModelBrigerBase() = default;

    virtual void SaveAllData(const std::map<ModelType, std::unique_ptr<DataModelBase>>& models);
    virtual std::map<ModelType, std::string> LoadAllData();
    virtual void SaveData(DataModelBase& model) = 0;
    virtual std::string LoadCacheData(ModelType type) = 0;
    virtual std::filesystem::path GetSavePath(ModelType type) = 0;

    // Text followed by its keyed digest, in Base64; the input unchanged on error.
    std::string Encrypt(const std::string& text) const;
    // The text back; "" when the digest does not match or the input is not ours.
    std::string Decrypt(const std::string& text) const;
    static bool CompareHashes(const std::string& a, const std::string& b);

    // The digest key comes from the settings store so that it is not fixed in the program;
    // the built-in default applies when the store has none.
    static constexpr const char* kKeySetting = "DataModelDigestKey";
    static constexpr const char* kDefaultKey = "ridgelinerailyardsxq";

private:
    std::string key() const;
};

} // namespace DataModel
