/*
 * Tests StderrSilenced as a scoped guard: while it lives, both stdio writes and raw writes to
 * descriptor 2 vanish, and once it ends, stderr writes show again with no descriptor left open.
 * stderr_of catches descriptor 2 in a temporary file around a callable, so the test sees exactly
 * what reached the real stderr.
 */
#include "stderr_silence.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// What this process writes on standard error while `body` runs, caught in a file.
template <class Body>
std::string stderr_of(Body body) {
    // mkstemp creates the file and fills in the XXXXXX, so the name is unique to this run.
    char path[] = "/tmp/stderrXXXXXX";
    const int file = mkstemp(path);
    // Flushing before the swap keeps text buffered earlier from landing in the file.
    std::fflush(stderr);
    // The duplicate keeps the real stderr so it can be put back after the body runs.
    const int real = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    body();
    // Flushes again so the body's stdio text reaches the file before descriptor 2 is restored.
    std::fflush(stderr);
    dup2(real, STDERR_FILENO);
    close(real);
    close(file);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path);
    return text.str();
}

TEST(StderrSilenced, HidesBothWaysOfWritingWhileItLastsAndNothingAfter) {
    EXPECT_EQ(stderr_of([] {
                  std::fputs("before\n", stderr);
                  {
                      const StderrSilenced quiet;
                      std::fputs("library chatter\n", stderr);
                      EXPECT_EQ(write(STDERR_FILENO, "raw chatter\n", 12), 12);
                  }
                  std::fputs("after\n", stderr);
              }),
              "before\nafter\n");
}

TEST(StderrSilenced, PutsBackTheSameDescriptorAndLeaksNone) {
    // dup returns the lowest free descriptor; if the guard left one open, the later dup would
    // return a higher number.
    const int probe = dup(0);  // the lowest free descriptor now
    close(probe);
    { const StderrSilenced quiet; }
    const int again = dup(0);
    close(again);
    EXPECT_EQ(again, probe);
    // F_GETFD gives -1 on a closed descriptor, so this shows descriptor 2 was reopened.
    EXPECT_NE(fcntl(STDERR_FILENO, F_GETFD), -1);
}

}  // namespace
