/*
 * Stores a payload as checksummed copies, in numbered slot files or one plain file, and reads back
 * the newest copy whose digest matches. A save first surveys the copies on disk to find the newest
 * slot, write time and generation, then builds one container and writes it to the slots after the
 * newest. A load parses each candidate file, sorts by generation and then write time, and takes
 * the first copy with a payload. No state is held between calls: what a save needs to know of
 * earlier ones is read from the files themselves.
 */
#include "game/core/FileUtilNew.h"

#include "engine/core/Clock.h"
#include "engine/io/PersistentData.h"
#include "game/core/ProfileStorage.h"

#include <algorithm>
#include <fstream>
#include <limits>

namespace fs = std::filesystem;

namespace {

// A slot file is a few kilobytes; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxContainerBytes = 64u * 1024u * 1024u;
constexpr std::int64_t kMinuteMicros = 60'000'000;

std::optional<FileUtilNew::Bytes> saltBytes(const std::optional<std::string>& secret) {
    if (!secret) {
        return std::nullopt;
    }
    return FileUtilNew::Bytes(secret->begin(), secret->end());
}

// Checked before std::stoi, which would otherwise take a sign or leading spaces, or stop quietly
// at the first odd character. An empty text is no number.
bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string slotName(const std::string& path, int slot) {
    return path + "." + std::to_string(slot);
}

// Reads each time once, ahead of the sort, so that a file touched meanwhile cannot upset the
// comparison. A file whose time cannot be read counts as 0.
std::vector<fs::path> newestFirst(std::vector<fs::path> files) {
    std::vector<std::pair<std::int64_t, fs::path>> stamped;
    for (auto& f : files) {
        stamped.emplace_back(engine::PersistentData::lastWriteTimeUtc(f).value_or(0), std::move(f));
    }
    std::stable_sort(stamped.begin(), stamped.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> out;
    for (auto& s : stamped) {
        out.push_back(std::move(s.second));
    }
    return out;
}

// After the payload, where older builds stop reading, each copy carries the number of
// its save: "SGEN", the generation (64-bit, little-endian) and a SHA-1 of the copy's
// digest and the generation, so that a damaged number is not taken for a newer save.
constexpr std::uint8_t kGenerationMagic[4] = {'S', 'G', 'E', 'N'};
constexpr std::size_t kGenerationBytes = 4 + 8 + 20;

FileUtilNew::Bytes generationCheck(const FileUtilNew::Bytes& digest, std::int64_t generation) {
    engine::BinaryWriter number;
    number.writeInt64(generation);
    return ProfileStorage::sha1(digest, number.bytes());
}

void writeGeneration(engine::BinaryWriter& out, const FileUtilNew::Bytes& digest, std::int64_t generation) {
    out.writeBytes(kGenerationMagic);
    out.writeInt64(generation);
    out.writeBytes(generationCheck(digest, generation));
}

// Expects the reader to stand just behind the payload. A trailer that is short, lacks the magic or
// fails its check gives nullopt, the same answer as for a file without one.
std::optional<std::int64_t> readGeneration(engine::BinaryReader& in, const FileUtilNew::Bytes& digest) {
    if (in.remaining() < kGenerationBytes) {
        return std::nullopt;
    }
    FileUtilNew::Bytes magic = in.readBytes(sizeof kGenerationMagic);
    if (!std::equal(magic.begin(), magic.end(), std::begin(kGenerationMagic))) {
        return std::nullopt;
    }
    std::int64_t generation = in.readInt64();
    FileUtilNew::Bytes check = in.readBytes(20);
    // Negative numbers are refused because copiesNewestFirst uses -1 for a copy without a
    // generation.
    if (generation < 0 || check != generationCheck(digest, generation)) {
        return std::nullopt;
    }
    return generation;
}

} // namespace

// Counts are stored as signed 32-bit numbers; a size of 2147483648 would turn negative in the
// cast, so it throws instead.
std::int32_t FileUtilNew::checkedCount(std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw IOError("Table too large");
    }
    return static_cast<std::int32_t>(size);
}

int FileUtilNew::readCount(engine::BinaryReader& in, std::size_t minEntryBytes) {
    return in.readCount(minEntryBytes);
}

std::map<std::string, std::string> FileUtilNew::ReadStringStringDictionary(engine::BinaryReader& in) {
    int count = readCount(in, 2);
    std::map<std::string, std::string> table;
    for (int i = 0; i < count; ++i) {
        // The key needs its own statement: in an assignment the right side is evaluated first, so
        // reading both in one line would take the value before the key.
        std::string key = in.readString();
        table[key] = in.readString();
    }
    return table;
}

// Gives the number after the last dot: "save.12" gives 12, while "save", "save.dat" and "save."
// give -1. Leading zeros are accepted, so "save.007" gives 7.
int FileUtilNew::GetSlotForPath(const std::string& fileName) {
    std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return -1;
    }
    std::string_view tail = std::string_view(fileName).substr(dot + 1);
    // At most nine digits keep the value within 999999999, which fits an int, so std::stoi cannot
    // throw for range.
    if (!isDigits(tail) || tail.size() > 9) {
        return -1;
    }
    return std::stoi(std::string(tail));
}

bool FileUtilNew::ArraysAreEqual(const Bytes* a, const Bytes* b) {
    if (!a || !b) {
        return !a && !b;
    }
    return *a == *b;
}

// Lists the regular files that belong to path, newest write time first; slotsOnly leaves out the
// plain file. A path without a folder part, or a folder that does not exist, gives an empty list.
std::vector<fs::path> FileUtilNew::GetFilesForPath(const std::string& path, bool slotsOnly) {
    fs::path base(path);
    fs::path folder = base.parent_path();
    std::string baseName = base.filename().string();
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        return {};
    }
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc)) {
            continue;
        }
        std::string name = entry.path().filename().string();
        bool plain = EnumText::equalsIgnoreCase(name, baseName);
        // Only "<base>.<number>" counts as a slot, so that "<base>old.3" and the like
        // are never mistaken for one.
        bool slot = name.size() > baseName.size() + 1 && name.compare(0, baseName.size(), baseName) == 0 &&
                    name[baseName.size()] == '.' && GetSlotForPath(name) >= 0 &&
                    name.rfind('.') == baseName.size();
        if (slot || (plain && !slotsOnly)) {
            found.push_back(entry.path());
        }
    }
    return newestFirst(std::move(found));
}

// Goes by write time alone, unlike copiesNewestFirst. The result is -1 both when there is no file
// and when the newest one is the plain file without a number.
int FileUtilNew::GetMostRecentSlot(const std::string& path, bool fixTimestamps) {
    std::vector<fs::path> files = GetFilesForPath(path, false);
    if (files.empty()) {
        return -1;
    }
    std::int64_t newest = engine::PersistentData::lastWriteTimeUtc(files.front()).value_or(0);
    std::int64_t now = engine::Clock::utcNowMicros();
    if (fixTimestamps && newest > now) {
        // The device clock went back: move every copy back so that the file about to
        // be written becomes the newest.
        std::int64_t shift = newest - now + kMinuteMicros;
        // With the newest copy 10 minutes ahead, the shift is 11 minutes: that copy lands one
        // minute before now and the others keep their distance from it.
        for (const auto& f : files) {
            try {
                SetLastWriteTimeUtc(f, GetLastWriteTimeUtc(f) - shift);
            } catch (const std::exception&) {
                // A copy we cannot touch keeps its time; the others still move.
            }
        }
    }
    return GetSlotForPath(files.front().filename().string());
}

// Reads digest length, digest, payload length, payload and then the optional trailer. A bad file
// raises nothing here: file and slot are still filled in, and what could not be established stays
// empty.
FileUtilNew::Copy FileUtilNew::readCopy(const fs::path& file, const std::optional<Bytes>& salt) {
    Copy copy;
    copy.file = file;
    copy.slot = GetSlotForPath(file.filename().string());
    try {
        Bytes bytes = ReadAllBytes(file);
        engine::BinaryReader in(bytes);
        std::int32_t digestLength = in.readInt32();
        // A digest longer than the file is a damaged count: no digest can match it.
        if (digestLength < 0 || static_cast<std::size_t>(digestLength) > in.remaining()) {
            return copy;
        }
        Bytes stored = in.readBytes(static_cast<std::size_t>(digestLength));
        std::int32_t payloadLength = in.readInt32();
        if (payloadLength < 0 || static_cast<std::size_t>(payloadLength) > in.remaining()) {
            return copy;
        }
        Bytes payload = in.readBytes(static_cast<std::size_t>(payloadLength));
        // Taken before the payload is checked, and checked against the stored digest, so a copy
        // with a damaged payload still has its generation and surveyRing numbers the next save
        // above it.
        copy.generation = readGeneration(in, stored);
        Bytes computed = digestOf(salt, payload.data(), payload.size());
        if (ArraysAreEqual(&stored, &computed)) {
            copy.payload = std::move(payload);
        }
    } catch (const std::exception&) {
        // Unreadable: neither a payload nor a generation.
    }
    return copy;
}

// Expects files in the order newestFirst gives: the stable sort keeps that order among equal
// generations, such as the copies of one save, and among copies without one. Copies at generations
// 7, none and 8 come out as 8, 7, none.
std::vector<FileUtilNew::Copy> FileUtilNew::copiesNewestFirst(const std::vector<fs::path>& files,
                                                              const std::optional<Bytes>& salt) {
    std::vector<Copy> copies;
    for (const auto& f : files) {
        copies.push_back(readCopy(f, salt));
    }
    // The files come newest write time first; a generation outranks any time, since
    // times move with copies, restores and clock changes while generations only grow.
    std::stable_sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return a.generation.value_or(-1) > b.generation.value_or(-1);
    });
    return copies;
}

std::optional<FileUtilNew::Bytes> FileUtilNew::TryLoadFile(const fs::path& file,
                                                           const std::optional<Bytes>& salt) {
    return readCopy(file, salt).payload;
}

std::vector<FileUtilNew::Bytes> FileUtilNew::LoadCopies(const std::string& path,
                                                        const std::optional<std::string>& secret) {
    std::vector<Bytes> payloads;
    for (auto& copy : copiesNewestFirst(GetFilesForPath(path, false), saltBytes(secret))) {
        if (copy.payload) {
            payloads.push_back(std::move(*copy.payload));
        }
    }
    return payloads;
}

std::int64_t FileUtilNew::newestStampOf(const std::string& path) {
    std::int64_t newest = std::numeric_limits<std::int64_t>::min();
    for (const auto& f : GetFilesForPath(path, false)) {
        newest = std::max(newest, engine::PersistentData::lastWriteTimeUtc(f).value_or(newest));
    }
    return newest;
}

// Gathers what a save must know before it writes. The clock repair comes first because it changes
// the write times that newestStampOf and GetFilesForPath then read. With no copies the ring keeps
// slot -1 and generation 1, so the first write goes to slot 0.
FileUtilNew::Ring FileUtilNew::surveyRing(const std::string& path, const std::optional<Bytes>& salt) {
    GetMostRecentSlot(path, true); // for the clock repair only; the generation picks the newest
    Ring ring;
    ring.newestStamp = newestStampOf(path);
    std::vector<Copy> copies = copiesNewestFirst(GetFilesForPath(path, false), salt);
    if (copies.empty()) {
        return ring;
    }
    ring.newestSlot = copies.front().slot;
    // The front copy counts even when its payload is damaged. Generation 41 gives 42 as the next;
    // copies without any give 0 and so 1; the highest 64-bit value is kept, as adding to it would
    // overflow.
    std::int64_t newestGeneration = copies.front().generation.value_or(0);
    ring.nextGeneration =
        newestGeneration < std::numeric_limits<std::int64_t>::max() ? newestGeneration + 1 : newestGeneration;
    return ring;
}

// A missing and an empty salt give the same digest. Save and readCopy both come through here, so
// changing the input makes copies already on disk fail their check.
std::vector<std::uint8_t> FileUtilNew::digestOf(const std::optional<Bytes>& salt, const std::uint8_t* data,
                                                std::size_t length) {
    std::span<const std::uint8_t> payload(data, length);
    if (salt && !salt->empty()) {
        return ProfileStorage::sha1(*salt, payload);
    }
    return ProfileStorage::sha1(payload, {});
}

// Must keep the field order readCopy expects. With a 20-byte SHA-1 digest and a payload of 100
// bytes the result is 4 + 20 + 4 + 100 + 32 = 160 bytes.
FileUtilNew::Bytes FileUtilNew::buildContainer(const Bytes& digest, const std::uint8_t* data, int length,
                                               std::int64_t generation) {
    engine::BinaryWriter out;
    out.writeInt32(static_cast<std::int32_t>(digest.size()));
    out.writeBytes(digest);
    out.writeInt32(length);
    out.writeBytes(std::span(data, static_cast<std::size_t>(length)));
    writeGeneration(out, digest, generation);
    return out.take();
}

bool FileUtilNew::writeContainer(const fs::path& file, const Bytes& container, std::int64_t stamp) {
    // Through a temporary file renamed over the slot: a write that fails part way leaves
    // the slot's old bytes, never a torn copy.
    if (!engine::PersistentData::isWritable(file) ||
        !engine::PersistentData::writeAllBytesAtomic(file, container)) {
        return false;
    }
    // Old builds order slots by their write time, which follows the game's clock; a time
    // that cannot be set costs nothing here, the generation orders the copies.
    engine::PersistentData::setLastWriteTimeUtc(file, stamp);
    return true;
}

// With neither redundancy nor slots, path itself is the file. Otherwise writing starts after the
// newest slot and wraps round, so that the newest save is overwritten last. With 3 slots, newest
// slot 2 and redundancy 1, slots 0 and 1 are written and slot 2 keeps the previous save.
int FileUtilNew::writeRing(const std::string& path, int redundancy, int slots, const Ring& ring,
                           const Bytes& container, std::int64_t& stamp) {
    if (redundancy <= 0 && slots <= 0) {
        return writeContainer(path, container, stamp++) ? 1 : 0;
    }
    // Slots that refuse the write (read-only, a folder in their place) are passed over,
    // so that they cannot stop every later save.
    const int ringSize = std::max(slots, 1);
    int slot = ring.newestSlot;
    int written = 0;
    for (int attempt = 0; attempt < ringSize && written <= redundancy; ++attempt) {
        // A newest slot of -1 leads to 0, and so does a number beyond the ring, such as 7 with 3
        // slots.
        slot = (slot + 1 < slots) ? slot + 1 : 0;
        if (writeContainer(slotName(path, slot), container, stamp)) {
            ++stamp;
            ++written;
        }
    }
    return written;
}

// Both surveys must come before the first write, as they fix the generation, the starting slots
// and the stamp. One copy written anywhere counts as success.
void FileUtilNew::Save(const std::string& path, const Bytes* data, const std::optional<std::string>& secret,
                       int offset, int length, int redundancy, int slots,
                       const std::optional<std::string>& alternatePath, int alternateRedundancy,
                       int alternateSlots) {
    if (!data) {
        throw ArgumentError("data");
    }
    if (path.empty()) {
        throw ArgumentError("path");
    }
    if (offset < 0) {
        throw ArgumentError("offset");
    }
    std::int64_t size = static_cast<std::int64_t>(data->size());
    // A length of -1 means all from offset on: 100 bytes and offset 40 give 60. The sums are in 64
    // bits, so offset + len cannot overflow.
    std::int64_t len = length == -1 ? size - offset : length;
    if (len < 0 || offset + len > size || len > std::numeric_limits<std::int32_t>::max()) {
        throw ArgumentError("length");
    }
    const std::uint8_t* start = data->data() + offset;
    const std::optional<Bytes> salt = saltBytes(secret);
    Bytes digest = digestOf(salt, start, static_cast<std::size_t>(len));
    const bool alternate = alternatePath && !alternatePath->empty();

    Ring ring = surveyRing(path, salt);
    Ring alternateRing = alternate ? surveyRing(*alternatePath, salt) : Ring{};
    // Every copy of this save carries the same generation, above all the copies there.
    std::int64_t generation = std::max(ring.nextGeneration, alternateRing.nextGeneration);
    Bytes container = buildContainer(digest, start, static_cast<int>(len), generation);
    // Each copy is a microsecond newer than the one before and than every copy already
    // there, so that older builds, which go by time, also find the last one written.
    std::int64_t stamp = engine::Clock::utcNowMicros();
    std::int64_t newestStamp =
        std::max(ring.newestStamp, alternate ? alternateRing.newestStamp : ring.newestStamp);
    if (newestStamp != std::numeric_limits<std::int64_t>::min()) {
        stamp = std::max(stamp, newestStamp + 1);
    }
    int written = writeRing(path, redundancy, slots, ring, container, stamp);
    if (alternate) {
        // stamp was passed by reference and has moved on, so the alternate copies are newer by
        // time than the main ones.
        written +=
            writeRing(*alternatePath, alternateRedundancy, alternateSlots, alternateRing, container, stamp);
    }
    if (written == 0) {
        throw IOError("All attempts to write failed");
    }
}

// Tries the main path first; a good copy there wins even if the alternate holds a higher
// generation. FileNotFoundError means no candidate file was found, a plain IOError that there were
// some but none had a valid digest.
FileUtilNew::Bytes FileUtilNew::Load(const std::string& path, const std::optional<std::string>& secret,
                                     const std::optional<std::string>& alternatePath,
                                     bool useLastModifiedPathIfNoSlots) {
    if (path.empty()) {
        throw ArgumentError("path");
    }
    std::optional<Bytes> salt = saltBytes(secret);
    bool hasAlternate = alternatePath && !alternatePath->empty();
    // Plain files are put off only when there is an alternate path to compare with; otherwise they
    // are tried along with the slots.
    bool slotsOnly = useLastModifiedPathIfNoSlots && hasAlternate;

    bool anyCandidate = false;
    auto tryAll = [&](const std::vector<fs::path>& files) -> std::optional<Bytes> {
        anyCandidate = anyCandidate || !files.empty();
        for (auto& copy : copiesNewestFirst(files, salt)) {
            if (copy.payload) {
                return std::move(copy.payload);
            }
        }
        return std::nullopt;
    };
    if (auto payload = tryAll(GetFilesForPath(path, slotsOnly))) {
        return *payload;
    }
    if (hasAlternate) {
        if (auto payload = tryAll(GetFilesForPath(*alternatePath, slotsOnly))) {
            return *payload;
        }
    }
    // No slot file was usable, so the plain files of both paths are compared together, and the
    // newer one is tried first whichever path it belongs to.
    if (slotsOnly) {
        std::vector<fs::path> plain;
        std::error_code ec;
        for (const auto& p : {path, *alternatePath}) {
            if (fs::is_regular_file(p, ec)) {
                plain.emplace_back(p);
            }
        }
        if (!plain.empty()) {
            if (auto payload = tryAll(newestFirst(plain))) {
                return *payload;
            }
            throw IOError("File is corrupt along with all redundant files");
        }
    }
    if (anyCandidate) {
        throw IOError("File is corrupt along with all redundant files");
    }
    throw FileNotFoundError("Could not find file '" + path + "'");
}

void FileUtilNew::WriteAllBytes(const fs::path& file, const Bytes& bytes) {
    std::string error;
    if (!engine::PersistentData::writeAllBytes(file, bytes, &error)) {
        throw IOError(error);
    }
}

// The size is taken once, up front: a file that shrinks before the read raises EndOfStreamError,
// and bytes added later are not read. A failed size query is reported as a missing file, whatever
// its cause.
FileUtilNew::Bytes FileUtilNew::ReadAllBytes(const fs::path& file) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        throw FileNotFoundError("Could not find file '" + file.string() + "'");
    }
    if (size > kMaxContainerBytes) {
        throw IOError("File too large: '" + file.string() + "'");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw IOError("Could not open '" + file.string() + "'");
    }
    Bytes bytes(static_cast<std::size_t>(size));
    ReadFully(in, bytes);
    return bytes;
}

void FileUtilNew::ReadFully(std::istream& stream, Bytes& buffer, std::size_t offset, std::size_t count) {
    // The subtraction is reached only when offset lies within the buffer, so it cannot wrap, as
    // offset + count could.
    if (offset > buffer.size() || count > buffer.size() - offset) {
        throw ArgumentError("count");
    }
    std::size_t done = 0;
    while (done < count) {
        stream.read(reinterpret_cast<char*>(buffer.data() + offset + done),
                    static_cast<std::streamsize>(count - done));
        std::streamsize got = stream.gcount();
        if (got <= 0) {
            throw engine::EndOfStreamError("Unable to read beyond the end of the stream.");
        }
        done += static_cast<std::size_t>(got);
    }
}

std::int64_t FileUtilNew::GetLastWriteTimeUtc(const fs::path& file) {
    auto stamp = engine::PersistentData::lastWriteTimeUtc(file);
    if (!stamp) {
        throw FileNotFoundError("Could not find file '" + file.string() + "'");
    }
    return *stamp;
}

void FileUtilNew::SetLastWriteTimeUtc(const fs::path& file, std::int64_t utcMicros) {
    std::string error;
    if (!engine::PersistentData::setLastWriteTimeUtc(file, utcMicros, &error)) {
        throw IOError(error);
    }
}
