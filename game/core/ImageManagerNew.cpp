#include "game/core/ImageManagerNew.h"

#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Crypto.h"
#include "engine/io/PersistentData.h"
#include "engine/render/OutsideImage.h"
#include "engine/render/Texture.h"

#include <exception>
#include <stdexcept>

namespace {

std::unique_ptr<ImageManagerNew>& slot() {
    static std::unique_ptr<ImageManagerNew> s;
    return s;
}

// A cached image is a PNG of at most 4096 x 4096; a file far larger is not one of ours.
constexpr std::uintmax_t kMaxCacheFileBytes = 48u * 1024u * 1024u;

std::filesystem::path folder() {
    return engine::PersistentData::file("Images");
}

// The file of an address, the same at every start and for no other address in
// practice: numbering by how many images are cached would let a later image take the
// file of an earlier one.
std::string fileNameFor(const std::string& address) {
    auto digest = engine::Crypto::sha1(address);
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        number = (number << 8) | digest[i];
    }
    return "texture2D." + std::to_string(number);
}

} // namespace

ImageManagerNew& ImageManagerNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<ImageManagerNew>();
    }
    return *slot();
}

void ImageManagerNew::ResetForTests() {
    slot().reset();
}

void ImageManagerNew::Load() {
    for (const auto& file : engine::PersistentData::listFiles(folder(), "")) {
        std::error_code ec;
        if (std::filesystem::file_size(file, ec) > kMaxCacheFileBytes || ec) {
            engine::Log::warning("image cache: skipping " + file.filename().string() + ": too large");
            continue;
        }
        auto bytes = engine::PersistentData::readAllBytes(file);
        if (!bytes) {
            continue;
        }
        // A file cut short or holding no image is skipped; the lengths in it are
        // checked against what the file holds.
        try {
            engine::BinaryReader reader(*bytes);
            std::string address = reader.readString();
            int length = reader.readInt32();
            if (length < 0) {
                throw std::runtime_error("negative image length");
            }
            auto image = reader.readBytes(static_cast<std::size_t>(length));
            std::string problem;
            auto texture =
                engine::OutsideImage::decode(image, engine::OutsideImage::Formats::PngOnly, &problem);
            if (!texture) {
                throw std::runtime_error(problem);
            }
            if (!address.empty()) {
                loaderDict[address] = std::move(texture);
            }
        } catch (const std::exception& e) {
            engine::Log::warning("image cache: skipping " + file.filename().string() + ": " + e.what());
        }
    }
}

void ImageManagerNew::Add(const std::string& address, std::shared_ptr<engine::Texture> texture) {
    if (address.empty() || loaderDict.count(address) || !texture) {
        return;
    }
    loaderDict[address] = texture;
    save(address, *texture);
}

void ImageManagerNew::save(const std::string& address, const engine::Texture& texture) const {
    auto png = texture.encodePng();
    engine::BinaryWriter writer;
    writer.writeString(address);
    writer.writeInt32(static_cast<std::int32_t>(png.size()));
    writer.writeBytes(png);
    auto path = folder() / fileNameFor(address);
    std::string error;
    if (!engine::PersistentData::writeAllBytesAtomic(path, writer.bytes(), &error)) {
        engine::Log::error("image cache: " + error);
    }
}

bool ImageManagerNew::ContainsKey(const std::string& address) const {
    return !address.empty() && loaderDict.count(address) != 0;
}

std::shared_ptr<engine::Texture> ImageManagerNew::GetTexture(const std::string& address) const {
    auto it = address.empty() ? loaderDict.end() : loaderDict.find(address);
    return it == loaderDict.end() ? nullptr : it->second;
}
