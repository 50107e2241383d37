/*
 * Holds one process-wide rule, built on first use, that set replaces, clear empties and writeFault
 * consults, answering 0 when it is empty.
 */
#include "engine/io/FileFaults.h"

#include <utility>

namespace engine {
namespace {

FileFaults::Rule& rule() {
    static FileFaults::Rule installed;
    return installed;
}

} // namespace

void FileFaults::set(Rule r) {
    rule() = std::move(r);
}

void FileFaults::clear() {
    rule() = nullptr;
}

int FileFaults::writeFault(const std::filesystem::path& file) {
    const Rule& r = rule();
    return r ? r(file) : 0;
}

} // namespace engine
