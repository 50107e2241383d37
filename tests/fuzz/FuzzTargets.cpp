/*
 * Feeds arbitrary bytes to one loader per function, all of them listed by name in targets().
 * Loaders that read files get the bytes written into a subfolder of a scratch folder first, and
 * several then save or load again, so that state taken from damaged input is used as well. Where a
 * loader depends on a global path, cache or single instance, the function sets it up before the
 * load and clears it afterwards, so that one input does not colour the next. Results are not
 * compared; what counts is that the code gets through.
 */
#include "fuzz/FuzzTargets.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/io/Json.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/OutsideImage.h"
#include "game/core/CharactersNew.h"
#include "game/core/FileUtilNew.h"
#include "game/core/ImageManagerNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileStorage.h"
#include "game/core/RemoteManager.h"
#include "game/core/Strings.h"

#include <filesystem>
#include <random>
#include <string_view>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Views the bytes without copying, so it is valid as long as data is. The text may hold zero bytes
// and has no terminator.
std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// One scratch folder per process, emptied before each input and removed at exit.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device rd;
        // Two random numbers in the name keep processes that run side by side out of each other's
        // folder.
        path_ = fs::temp_directory_path() / ("runner-fuzz-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        // With an error code remove_all reports failure without throwing, as an exception leaving
        // a destructor would end the process.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& scratch() {
    // Created on first use and destroyed at normal process exit, which is when the folder is
    // removed.
    static const ScratchFolder folder;
    return folder.path();
}

// A failed removal is ignored, but create_directories throws if the folder cannot be made.
fs::path freshScratch(std::string_view name) {
    auto folder = scratch() / name;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    return folder;
}

// Keeps the loaders' error lines out of the fuzzer's output.
struct Quiet {
    // The targets declare their Quiet first, so it is destroyed last and still captures while the
    // other locals are torn down.
    engine::LogCapture capture;
};

// The profile's slot files as found on a phone: one damaged slot beside a good one.
void profileContainer(const std::uint8_t* data, std::size_t size) {
    Quiet quiet;
    auto folder = freshScratch("container");
    const std::string base = (folder / "playerdata").string();
    FileUtilNew::Bytes good{'o', 'k'};
    FileUtilNew::Save(base, &good, std::string("salt"), 0, -1, 0, 1, std::nullopt, 0, 0);
    // Written after the save, so this file holds the input whichever slots the save has filled.
    engine::PersistentData::writeAllBytes(folder / "playerdata.1", {data, size});
    // IOError is an accepted answer to a damaged slot; any other exception escapes and shows up as
    // a fault. The save runs over the damaged slot if the load got through.
    try {
        FileUtilNew::Load(base, std::string("salt"), std::nullopt, true);
        FileUtilNew::Save(base, &good, std::string("salt"), 0, -1, 1, 5, std::nullopt, 0, 0);
    } catch (const FileUtilNew::IOError&) {
    }
}

// A payload whose digest holds: everything inside it is read by the profile.
void profilePayload(const std::uint8_t* data, std::size_t size) {
    Quiet quiet;
    auto folder = freshScratch("payload");
    ProfileStorage::setPersistentDataPath(folder);
    const std::string salt = "fuzz-salt";
    ProfileStorage::setSettingString(PlayerInfoNew::kSaltSettingKey, salt);
    // The character tables are shared by the whole process, so they are filled on the first input
    // and kept.
    if (CharactersNew::characterOrder.empty()) {
        CharactersNew::characterOrder = {CharactersNew::CharacterType::WoodMan};
        CharactersNew::characterData[CharactersNew::CharacterType::WoodMan] = {};
    }
    FileUtilNew::Bytes payload(data, data + size);
    // Saved with the same salt that was just stored in the settings, so that the profile accepts
    // the digest and goes on to the payload.
    FileUtilNew::Save(PlayerInfoNew::GetSavePath(), &payload, salt, 0, -1, 1, 5, std::nullopt, 0, 0);
    // Drops an instance left from before, so that Instance() builds a new one now that the file is
    // in place.
    PlayerInfoNew::ResetInstance();
    PlayerInfoNew::Instance().Save();
    PlayerInfoNew::ResetInstance();
}

void settings(const std::uint8_t* data, std::size_t size) {
    Quiet quiet;
    auto folder = freshScratch("settings");
    auto file = folder / engine::SettingsStore::kFileName;
    engine::PersistentData::writeAllBytes(file, {data, size});
    engine::SettingsStore store(file);
    store.setString("k", "v");
    store.save();
    // Opens what the first store wrote after reading the damaged file, so the saved form goes
    // through the loader too.
    engine::SettingsStore again(file);
}

void json(const std::uint8_t* data, std::size_t size) {
    Quiet quiet;
    if (auto doc = engine::Json::tryParse(text(data, size), "fuzz.json")) {
        engine::Json::dump(*doc);
        // The keys may be missing or hold another type, and the getters must cope with both.
        engine::Json::getInt(*doc, "a");
        engine::Json::getString(*doc, "b");
    }
}

// A scene that is also the template "Fuzz", so that it may name itself.
void scene(const std::uint8_t* data, std::size_t size) {
    Quiet quiet;
    auto root = freshScratch("scene");
    auto previous = engine::Resources::root();
    fs::create_directories(root / "Scenes");
    engine::PersistentData::writeAllBytes(root / "Scenes" / "Fuzz.json", {data, size});
    engine::PersistentData::writeAllBytes(root / "Fuzz.json", {data, size});
    engine::Resources::setRoot(root);
    // Without this a file cached under the same name from an earlier input could be used instead
    // of the new bytes.
    engine::Resources::clearCache();
    {
        // The engine lives in its own block so that it is gone before the resource root is put
        // back.
        engine::Engine e;
        e.loadScene("Fuzz");
    }
    engine::Resources::setRoot(previous);
    engine::Resources::clearCache();
}

void textTable(const std::uint8_t* data, std::size_t size) {
    Quiet quiet;
    auto root = freshScratch("text");
    auto previous = engine::Resources::root();
    fs::create_directories(root / "Text" / "language");
    engine::PersistentData::writeAllBytes(root / "Text" / "language" / "english_locale.txt", {data, size});
    engine::Resources::setRoot(root);
    engine::Resources::clearCache();
    // Reset before and after, so that strings from one input are not served for another.
    Strings::Reset();
    Strings::SetLanguage("english");
    Strings::Get(LanguageKey::START_APP_LOADING);
    Strings::Reset();
    engine::Resources::setRoot(previous);
    engine::Resources::clearCache();
}

void inputScript(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (auto script = engine::InputScript::parse(text(data, size), "fuzz.input", &error)) {
        // One input object takes the entries in order, so their effects build up as in a real run.
        engine::SyntheticInput input;
        for (const auto& entry : script->entries()) {
            engine::InputScript::apply(entry, input);
        }
    }
}

void image(const std::uint8_t* data, std::size_t size) {
    engine::OutsideImage::decode({data, size}, engine::OutsideImage::Formats::PngOrJpeg);
}

// A cache file as the image cache finds it at start-up.
void imageCache(const std::uint8_t* data, std::size_t size) {
    Quiet quiet;
    auto folder = freshScratch("images");
    auto previous = engine::PersistentData::path();
    // The path must be set before the reset and Instance(), so that the new manager looks into the
    // scratch folder.
    engine::PersistentData::setPath(folder);
    engine::PersistentData::writeAllBytes(folder / "Images" / "texture2D.1", {data, size});
    ImageManagerNew::ResetForTests();
    ImageManagerNew::Instance().Load();
    ImageManagerNew::ResetForTests();
    engine::PersistentData::setPath(previous);
}

void remoteConfig(const std::uint8_t* data, std::size_t size) {
    Quiet quiet;
    Remote::RemoteManager::Instance().LoadRemoteData(text(data, size));
    Remote::RemoteManager::ResetInstance();
}

} // namespace

// The functions are local to this file, so this map is the way to reach them. A new name needs a
// corpus folder of the same name, or the replay test fails.
const std::map<std::string, Target>& targets() {
    static const std::map<std::string, Target> all = {
        {"profile_container", profileContainer},
        {"profile_payload", profilePayload},
        {"settings", settings},
        {"json", json},
        {"scene", scene},
        {"text_table", textTable},
        {"input_script", inputScript},
        {"image", image},
        {"image_cache", imageCache},
        {"remote_config", remoteConfig},
    };
    return all;
}

} // namespace fuzz
