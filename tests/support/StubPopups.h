#pragma once

#include "engine/io/Resources.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>

// The shipped assets with plain popup templates added under the given names, for tests
// of code that opens popups whose screens are not part of the game yet: the controller
// drops a popup it cannot load, so without a template nothing would stay queued.
class StubPopups {
public:
    // `missing` names shipped popups left out, for tests of what happens when a template
    // cannot be loaded.
    explicit StubPopups(std::initializer_list<const char*> names,
                        std::initializer_list<const char*> missing = {})
        : previous_(engine::Resources::root()) {
        namespace fs = std::filesystem;
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("stub-popups-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_);
        mirror(previous_, dir_, {"prefabs", "popups"});
        for (const char* name : names) {
            std::ofstream(dir_ / "prefabs" / "popups" / (std::string(name) + ".json"))
                << R"({"name": ")" << name << R"(", "components": [{"type": "UIBaseScreenNew"}]})";
        }
        for (const char* name : missing) {
            std::error_code ec;
            fs::remove(dir_ / "prefabs" / "popups" / (std::string(name) + ".json"), ec);
        }
        engine::Resources::setRoot(dir_);
        engine::Resources::clearCache();
    }
    ~StubPopups() {
        engine::Resources::setRoot(previous_);
        engine::Resources::clearCache();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    StubPopups(const StubPopups&) = delete;
    StubPopups& operator=(const StubPopups&) = delete;

private:
    // Copies every entry of `from` into `to`, except the folders on the path to the
    // popups, which are made anew and mirrored one level deeper.
    static void mirror(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::initializer_list<const char*> path) {
        namespace fs = std::filesystem;
        const std::string next = path.size() ? *path.begin() : "";
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(from, ec)) {
            const auto name = entry.path().filename();
            if (!next.empty() && name == next) {
                fs::create_directories(to / name);
                if (path.size() == 2) {
                    mirror(entry.path(), to / name, {*(path.begin() + 1)});
                } else {
                    mirror(entry.path(), to / name, {});
                }
            } else if (name != "Audio" && name != "Scenes") {
                // Copies: the loader does not follow links. Sounds and scenes are left
                // out, as the code these tests drive opens neither.
                fs::copy(entry.path(), to / name, fs::copy_options::recursive, ec);
            }
        }
        if (!next.empty()) {
            fs::create_directories(to / next);
        }
    }

    std::filesystem::path previous_;
    std::filesystem::path dir_;
};
