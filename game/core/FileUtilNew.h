#pragma once

#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/EndOfStreamError.h"
#include "game/core/EnumNames.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Keeps one logical file as a ring of numbered slot files ("name.0", "name.1", ...),
// each holding a salted SHA-1 digest and the payload, so that a torn write or a file
// edited by hand is recognised and an older good copy is used instead.
class FileUtilNew {
public:
    using Bytes = std::vector<std::uint8_t>;

    class ArgumentError : public std::invalid_argument {
    public:
        using std::invalid_argument::invalid_argument;
    };
    class IOError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class FileNotFoundError : public IOError {
    public:
        using IOError::IOError;
    };

    // An empty path or a null data counts as missing.
    static void Save(const std::string& path, const Bytes* data, const std::optional<std::string>& secret,
                     int offset, int length, int redundancy, int slots,
                     const std::optional<std::string>& alternatePath, int alternateRedundancy,
                     int alternateSlots);
    static Bytes Load(const std::string& path, const std::optional<std::string>& secret,
                      const std::optional<std::string>& alternatePath, bool useLastModifiedPathIfNoSlots);
    static std::optional<Bytes> TryLoadFile(const std::filesystem::path& file,
                                            const std::optional<Bytes>& salt);
    // Every payload of the base path whose digest holds, newest save first, so that a
    // caller that cannot read the newest one can fall back on the next.
    static std::vector<Bytes> LoadCopies(const std::string& path, const std::optional<std::string>& secret);
    static std::vector<std::filesystem::path> GetFilesForPath(const std::string& path, bool slotsOnly);
    static int GetMostRecentSlot(const std::string& path, bool fixTimestamps);
    static int GetSlotForPath(const std::string& fileName);
    static bool ArraysAreEqual(const Bytes* a, const Bytes* b);

    static void WriteAllBytes(const std::filesystem::path& file, const Bytes& bytes);
    static Bytes ReadAllBytes(const std::filesystem::path& file);
    static void ReadFully(std::istream& stream, Bytes& buffer, std::size_t offset, std::size_t count);
    static void ReadFully(std::istream& stream, Bytes& buffer) {
        ReadFully(stream, buffer, 0, buffer.size());
    }

    // Microseconds since 1970-01-01 UTC.
    static std::int64_t GetLastWriteTimeUtc(const std::filesystem::path& file);
    static void SetLastWriteTimeUtc(const std::filesystem::path& file, std::int64_t utcMicros);

    template <class Range>
    static void WriteEnumStringDictionary(engine::BinaryWriter& out, const Range& table) {
        out.writeInt32(checkedCount(table.size()));
        for (const auto& [key, value] : table) {
            out.writeString(memberName(key));
            out.writeString(value);
        }
    }

    template <class Range> static void WriteEnumIntDictionary(engine::BinaryWriter& out, const Range& table) {
        out.writeInt32(checkedCount(table.size()));
        for (const auto& [key, value] : table) {
            out.writeString(memberName(key));
            out.writeInt32(value);
        }
    }

    template <class Range>
    static void WriteStringStringDictionary(engine::BinaryWriter& out, const Range& table) {
        out.writeInt32(checkedCount(table.size()));
        for (const auto& [key, value] : table) {
            out.writeString(key);
            out.writeString(value);
        }
    }

    // Entries under names that are no member are passed over.
    template <class E> static std::map<E, std::string> ReadEnumStringDictionary(engine::BinaryReader& in) {
        int count = readCount(in, 2);
        std::map<E, std::string> table;
        for (int i = 0; i < count; ++i) {
            std::string name = in.readString();
            std::string value = in.readString();
            if (auto key = EnumText::parse<E>(name)) {
                table[*key] = std::move(value);
            }
        }
        return table;
    }

    // Names match without regard to case; a name that is no member fails the read.
    template <class E> static std::map<E, int> ReadEnumIntDictionary(engine::BinaryReader& in) {
        int count = readCount(in, 5);
        std::map<E, int> table;
        for (int i = 0; i < count; ++i) {
            std::string name = in.readString();
            int value = in.readInt32();
            auto key = EnumText::parseIgnoreCase<E>(name);
            if (!key) {
                throw IOError("Requested value '" + name + "' was not found.");
            }
            table[*key] = value;
        }
        return table;
    }

    static std::map<std::string, std::string> ReadStringStringDictionary(engine::BinaryReader& in);

private:
    static std::int32_t checkedCount(std::size_t size);
    // The entry count, checked against the bytes left: each entry takes at least
    // minEntryBytes, so a damaged count fails here instead of looping on garbage.
    static int readCount(engine::BinaryReader& in, std::size_t minEntryBytes);

    template <class E> static std::string memberName(E key) {
        std::string_view name = EnumText::name(key);
        if (name.empty()) {
            throw IOError("Key is not enum constant");
        }
        return std::string(name);
    }

    // One file of a ring as the store sees it: where it sits, whether its payload holds,
    // and the save generation it carries (files of older builds carry none).
    struct Copy {
        std::filesystem::path file;
        int slot = -1;
        std::optional<Bytes> payload;
        std::optional<std::int64_t> generation;
    };
    static Copy readCopy(const std::filesystem::path& file, const std::optional<Bytes>& salt);
    // The copies of a base path, newest save first: by generation, then (for files
    // without one) by last-write time.
    static std::vector<Copy> copiesNewestFirst(const std::vector<std::filesystem::path>& files,
                                               const std::optional<Bytes>& salt);
    struct Ring {
        int newestSlot = -1;
        std::int64_t newestStamp;
        std::int64_t nextGeneration = 1;
    };
    static Ring surveyRing(const std::string& path, const std::optional<Bytes>& salt);
    // Writes up to `redundancy` + 1 slots of one path, passing over slots that refuse the
    // write; gives the number written.
    static int writeRing(const std::string& path, int redundancy, int slots, const Ring& ring,
                         const Bytes& container, std::int64_t& stamp);
    static std::int64_t newestStampOf(const std::string& path);
    static std::vector<std::uint8_t> digestOf(const std::optional<Bytes>& salt, const std::uint8_t* data,
                                              std::size_t length);
    static Bytes buildContainer(const Bytes& digest, const std::uint8_t* data, int length,
                                std::int64_t generation);
    static bool writeContainer(const std::filesystem::path& file, const Bytes& container, std::int64_t stamp);
};
