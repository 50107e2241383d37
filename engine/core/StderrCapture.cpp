/*
 * Points the process's stderr descriptor at a temporary file, then puts it back and reads the
 * file. A file_ below zero means no capture is running, which makes a second finish() return an
 * empty string.
 */
#include "engine/core/StderrCapture.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace engine {

StderrCapture::StderrCapture() {
    // Text buffered earlier must reach the terminal, not the capture.
    std::fflush(stderr);
    char path[] = "/tmp/runner-stderr-XXXXXX";
    file_ = mkstemp(path);
    if (file_ < 0) {
        return;
    }
    // The unlinked file lives on until its descriptor is closed.
    unlink(path);
    saved_ = dup(STDERR_FILENO);
    if (saved_ < 0 || dup2(file_, STDERR_FILENO) < 0) {
        close(file_);
        file_ = -1;
    }
}

StderrCapture::~StderrCapture() {
    finish();
}

std::string StderrCapture::finish() {
    std::string text;
    if (file_ < 0) {
        return text;
    }
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    // Writing left the offset at the end.
    if (lseek(file_, 0, SEEK_SET) == 0) {
        char buffer[4096];
        ssize_t n = 0;
        // Enough to say why; a library that prints more is cut off.
        while (text.size() < 64 * 1024 && (n = read(file_, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(file_);
    file_ = -1;
    return text;
}

} // namespace engine
