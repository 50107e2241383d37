/*
 * Locates the game's data folder and reads, writes, lists and dates files through POSIX calls and
 * std::filesystem. The folder is one process-wide value, taken from the environment on first use
 * and replaced by setPath or resetPath; file() joins a name to it, while the other file calls use
 * the path they are given. Both byte writers create the parent folder, send the data through
 * writeFile and close the descriptor themselves to catch late errors. The write helpers pass errno
 * values up, and the public methods turn them into text.
 */
#include "engine/io/PersistentData.h"

#include "engine/io/FileFaults.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kGameFolder = "runner";
constexpr std::int64_t kMicrosPerSecond = 1'000'000;

void setError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

// Takes the errno value as an argument so that a caller can save it before cleanup calls overwrite
// errno.
std::string describe(const std::string& what, const std::filesystem::path& p, int err) {
    return what + " " + p.string() + ": " + std::strerror(err);
}

// An empty HOME counts as unset, and the user database is asked instead. The result is empty when
// neither names a folder.
std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    struct passwd pw {};
    struct passwd* found = nullptr;
    // The strings of `pw` live in this buffer, so pw_dir has to be copied into the returned path
    // before the function ends. A user without an entry gives 0 with `found` null, hence both
    // tests.
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

std::filesystem::path defaultFolder() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kGameFolder;
    }
    auto home = homeFolder();
    if (!home.empty()) {
        return home / ".local" / "share" / kGameFolder;
    }
    // With an error_code a missing temporary folder does not throw; it gives an empty path, and
    // the result is then the relative "runner-data".
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec) / "runner-data";
}

struct State {
    std::filesystem::path folder = defaultFolder();
};

State& state() {
    // Built on first use, so the environment is read then and not during static initialisation.
    // Later changes to the environment count only after resetPath.
    static State s;
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 must reach
    // it as unsigned char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool startsWith(std::string_view name, std::string_view prefix, bool ignoreCase) {
    if (name.size() < prefix.size()) {
        return false;
    }
    if (!ignoreCase) {
        return name.substr(0, prefix.size()) == prefix;
    }
    return lower(name.substr(0, prefix.size())) == lower(prefix);
}

// Closes the descriptor on every path out of a write.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Reports the error of close itself: on some file systems that is where a failed
    // write shows up.
    int close() {
        if (fd_ < 0) {
            return 0;
        }
        int rc = ::close(fd_);
        // Cleared even when close failed, so that the destructor does nothing after an explicit
        // close. Closing the same number twice could hit a descriptor opened in the meantime.
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Returns 0 or an errno value. write may take fewer bytes than offered: if 4 of 10 are accepted,
// the next call offers the remaining 6 from offset 4. An interrupted call wrote nothing and is
// repeated with the same range.
int writeFully(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// A write of `file` through `fd`. An injected fault lands half the bytes first, as a disk
// that fills up part way through does.
int writeFile(int fd, const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    // `file` is the final name even during an atomic write, so faults are looked up by that name
    // and not by the temporary one. With 9 bytes, 4 are written before the fault is returned.
    if (int fault = FileFaults::writeFault(file); fault != 0) {
        writeFully(fd, bytes.first(bytes.size() / 2));
        return fault;
    }
    return writeFully(fd, bytes);
}

bool ensureParent(const std::filesystem::path& file, std::string* error) {
    auto parent = file.parent_path();
    // A bare name such as "save.dat" has no parent; it belongs to the current folder, and there is
    // nothing to create.
    if (parent.empty()) {
        return true;
    }
    return PersistentData::createFolder(parent, error);
}

} // namespace

const std::filesystem::path& PersistentData::path() {
    // The reference is to the live value: a later setPath or resetPath changes what it shows.
    return state().folder;
}

void PersistentData::setPath(std::filesystem::path folder) {
    state().folder = std::move(folder);
}

void PersistentData::resetPath() {
    state().folder = defaultFolder();
}

std::filesystem::path PersistentData::file(std::string_view relative) {
    // Joining an absolute path with operator/ would discard the data folder, so all leading
    // separators go first: "//a" becomes "a".
    while (!relative.empty() && (relative.front() == '/' || relative.front() == '\\')) {
        relative.remove_prefix(1);
    }
    return path() / std::filesystem::path(relative);
}

bool PersistentData::createFolder(const std::filesystem::path& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories also returns false for a folder that already existed, so success is
    // judged by `ec` and by what is at the path afterwards.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        setError(error, "cannot create folder " + folder.string() + (ec ? ": " + ec.message() : ""));
        return false;
    }
    return true;
}

bool PersistentData::exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

bool PersistentData::isWritable(const std::filesystem::path& file) {
    struct stat info {};
    // lstat looks at a link itself, so a symbolic link is reported as not writable even when its
    // target is a regular file. Errors other than a missing file also give false.
    if (::lstat(file.c_str(), &info) != 0) {
        return errno == ENOENT;
    }
    // The permission bits, not access(): a privileged process passes every access check,
    // yet a file set read-only must still be left alone.
    return S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

std::vector<std::filesystem::path> PersistentData::listFiles(const std::filesystem::path& folder,
                                                             std::string_view prefix, bool ignoreCase) {
    std::vector<std::filesystem::path> files;
    // A folder that cannot be opened sets `ec` and the loop never starts; an error while advancing
    // ends it with the files found so far. The type check has its own error code, so one
    // unreadable entry is skipped without ending the listing.
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) &&
            startsWith(it->path().filename().string(), prefix, ignoreCase)) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::int64_t> PersistentData::lastWriteTimeUtc(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // Overflow gives nothing instead of a wrapped time. Nanoseconds count forward from the second
    // even before 1970: -1 s with 500,000,000 ns gives -500,000 microseconds.
    std::int64_t micros = 0;
    if (__builtin_mul_overflow(static_cast<std::int64_t>(info.st_mtim.tv_sec), kMicrosPerSecond, &micros) ||
        __builtin_add_overflow(micros, static_cast<std::int64_t>(info.st_mtim.tv_nsec / 1000), &micros)) {
        return std::nullopt;
    }
    return micros;
}

bool PersistentData::setLastWriteTimeUtc(const std::filesystem::path& file, std::int64_t utcMicros,
                                         std::string* error) {
    // Floor division, so that times before 1970 keep a non-negative nanosecond part.
    std::int64_t seconds = utcMicros / kMicrosPerSecond;
    // The remainder takes the sign of the dividend: -1,500,000 gives -1 s and -500,000, which the
    // correction turns into -2 s and 500,000, the same moment.
    std::int64_t rest = utcMicros % kMicrosPerSecond;
    if (rest < 0) {
        rest += kMicrosPerSecond;
        seconds -= 1;
    }
    struct timespec times[2]{};
    // Entry 0 is the access time, which stays as it is; entry 1 is the modification time.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = static_cast<long>(rest * 1000);
    if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0) {
        setError(error, describe("cannot set the time of", file, errno));
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> PersistentData::readAllBytes(const std::filesystem::path& file,
                                                                      std::string* error) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        setError(error, describe("cannot open", file, errno));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    // Reads until the end of the file without asking for its size first. An empty file gives an
    // empty vector, not nothing; an error part way drops what was read.
    for (;;) {
        ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            setError(error, describe("cannot read", file, errno));
            return std::nullopt;
        }
        if (n == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

std::optional<std::string> PersistentData::readAllText(const std::filesystem::path& file,
                                                       std::string* error) {
    auto bytes = readAllBytes(file, error);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::filesystem::path PersistentData::temporaryFileFor(const std::filesystem::path& file) {
    auto name = file;
    // += extends the name itself, where /= would add a path component: "save.json" becomes
    // "save.json.tmp" in the same folder. rename needs both names on one file system.
    name += ".tmp";
    return name;
}

bool PersistentData::writeAllBytesAtomic(const std::filesystem::path& file,
                                         std::span<const std::uint8_t> bytes, std::string* error) {
    if (!ensureParent(file, error)) {
        return false;
    }
    const auto temporary = temporaryFileFor(file);
    // O_TRUNC clears whatever an interrupted earlier write left under this name.
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        setError(error, describe("cannot create", temporary, errno));
        return false;
    }
    int err = writeFile(fd.get(), file, bytes);
    // The data must be on the disk before the rename makes it the file; fdatasync gives
    // that (and the size) without also flushing the time stamps. The folder itself is not
    // synced: after a power cut the rename may be lost, which leaves the old content,
    // still whole.
    if (err == 0 && ::fdatasync(fd.get()) != 0) {
        err = errno;
    }
    // The close runs whatever happened before, but its error counts only if there was none yet, so
    // the first failure is the one reported. It comes before the rename so that a late write error
    // still keeps the old file in place.
    if (int closeErr = fd.close(); err == 0) {
        err = closeErr;
    }
    if (err == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) {
        err = errno;
    }
    // Failed writes, syncs, closes and renames all end here, with `file` not yet replaced.
    if (err != 0) {
        ::unlink(temporary.c_str());
        setError(error, describe("cannot write", file, err));
        return false;
    }
    return true;
}

bool PersistentData::writeAllTextAtomic(const std::filesystem::path& file, std::string_view text,
                                        std::string* error) {
    return writeAllBytesAtomic(
        file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

bool PersistentData::writeAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                   std::string* error) {
    if (!ensureParent(file, error)) {
        return false;
    }
    // O_TRUNC empties the old content before the first new byte is written, so a failure after
    // this point leaves a shortened file behind, and it is not removed.
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        setError(error, describe("cannot create", file, errno));
        return false;
    }
    int err = writeFile(fd.get(), file, bytes);
    if (int closeErr = fd.close(); err == 0) {
        err = closeErr;
    }
    if (err != 0) {
        setError(error, describe("cannot write", file, err));
        return false;
    }
    return true;
}

} // namespace engine
