/*
 * Points the resource loader's shared root at a new temporary folder and puts the earlier root
 * back on destruction, so objects whose lives overlap must go in reverse order of creation.
 */
#pragma once

#include "engine/io/Resources.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A throw-away assets folder that the resource loader reads while the object lives.
class AssetFolder {
public:
    AssetFolder() : previous_(engine::Resources::root()) {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() /
               ("tables-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        engine::Resources::setRoot(dir_);
    }
    ~AssetFolder() {
        // The root moves back before the folder is deleted, so the loader is not left pointing at
        // a missing folder.
        engine::Resources::setRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    void write(const std::string& relative, const std::string& text) {
        auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        // Tests write the same path several times; without this a later load could still get the
        // earlier text.
        engine::Resources::clearCache();
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};
