#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

// Images fetched by address, kept in memory and in "<persistent data>/Images" so they
// are there offline after the next start.
class ImageManagerNew {
public:
    static ImageManagerNew& Instance();
    static void ResetForTests();

    void Load();
    void Add(const std::string& address, std::shared_ptr<engine::Texture> texture);
    bool ContainsKey(const std::string& address) const;
    std::shared_ptr<engine::Texture> GetTexture(const std::string& address) const;

    std::map<std::string, std::shared_ptr<engine::Texture>> loaderDict;

private:
    void save(const std::string& address, const engine::Texture& texture) const;
};
