#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The folder where the game keeps what must survive a restart (profile slots, data
// models, settings, cached images). Everything here runs on the main thread.
//
// Calls that can fail return false or nothing and, when `error` is given, say why in
// it; they never throw and never log, so that each caller decides how loud a failure is.
class PersistentData {
public:
    // $XDG_DATA_HOME/runner, else ~/.local/share/runner, unless setPath chose another.
    static const std::filesystem::path& path();
    // For --data-dir and for tests; the folder is created on the first write.
    static void setPath(std::filesystem::path folder);
    // Back to the default folder of the environment.
    static void resetPath();
    // A file or folder inside the data folder. The game spells its names with a leading
    // "/" ("/playerdata"), which must not make them absolute.
    static std::filesystem::path file(std::string_view relative);

    static bool createFolder(const std::filesystem::path& folder, std::string* error = nullptr);
    static bool exists(const std::filesystem::path& file);
    // False when the file is there but may not be replaced: not a regular file, or one
    // its owner made read-only. A missing file counts as writable.
    static bool isWritable(const std::filesystem::path& file);

    // Regular files directly in `folder` whose names start with `prefix`, sorted by name;
    // empty when the folder does not exist.
    static std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                                        std::string_view prefix, bool ignoreCase = false);

    // Last-write time in microseconds since the Unix epoch (UTC), like engine::Clock.
    static std::optional<std::int64_t> lastWriteTimeUtc(const std::filesystem::path& file);
    static bool setLastWriteTimeUtc(const std::filesystem::path& file, std::int64_t utcMicros,
                                    std::string* error = nullptr);

    static std::optional<std::vector<std::uint8_t>> readAllBytes(const std::filesystem::path& file,
                                                                 std::string* error = nullptr);
    static std::optional<std::string> readAllText(const std::filesystem::path& file,
                                                  std::string* error = nullptr);

    // Replaces the file so that a crash or a full disk leaves either the old or the new
    // content, never a mix: writes "<name>.tmp" beside it, flushes it to the disk and
    // renames it over the file. On failure the old content stays and no temporary file
    // is left behind. Missing parent folders are created.
    static bool writeAllBytesAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                    std::string* error = nullptr);
    static bool writeAllTextAtomic(const std::filesystem::path& file, std::string_view text,
                                   std::string* error = nullptr);
    // Creates or truncates the file and writes it in place, for stores that keep their
    // own redundant copies and want the plain write.
    static bool writeAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                              std::string* error = nullptr);

    // The name of the temporary file an atomic write of `file` goes through.
    static std::filesystem::path temporaryFileFor(const std::filesystem::path& file);
};

} // namespace engine
