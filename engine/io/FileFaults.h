#pragma once

#include <filesystem>
#include <functional>

namespace engine {

// Lets tests make the data folder's writes fail the way a full disk, a read-only file
// or a folder in a file's place make them fail, without LD_PRELOAD tricks. The shipped
// game never installs a fault, so every check is one empty-function test.
class FileFaults {
public:
    // Gives the errno a write of `file` fails with (ENOSPC, EROFS, ...), or 0 to let it go.
    using Rule = std::function<int(const std::filesystem::path& file)>;

    static void set(Rule rule);
    static void clear();
    // The errno the installed rule gives for a write of `file`; 0 without a rule.
    static int writeFault(const std::filesystem::path& file);
};

} // namespace engine
