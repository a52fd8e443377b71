/*
 * Sends descriptor 2 to /dev/null for the object's lifetime and keeps a duplicate of the old one
 * to put back.
 */
#include "stderr_silence.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

StderrSilenced::StderrSilenced() {
    // Flushed first, so lines already buffered still reach the real standard error.
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;  // the library's lines show then, which is no harm
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0 && dup2(null, STDERR_FILENO) < 0) {
        close(saved_);
        saved_ = -1;
    }
    close(null);
}

StderrSilenced::~StderrSilenced() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}
