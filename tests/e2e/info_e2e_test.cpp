// Each built program's --help and --version, with no display: the help must
// hold every row of the program's key table, in the table's order, whatever
// its columns and line breaks.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "version.h"
#include "tests/common/key_tables.h"

namespace {

using scenes::HelpRow;

using scenes_tests::Program;
using scenes_tests::programs;

struct Output {
    std::string out;
    int status = -1;
};

// The built program, with no display to open.
Output run(const std::string& program, const std::string& option) {
    // DISPLAY is removed so the program has no display to open, and stdin comes from /dev/null so
    // it cannot wait for input; the path is single-quoted for the shell.
    const std::string command =
        "env -u DISPLAY '" SCENES_BUILD_DIR "/" + program + "/" + program + "' " + option + " </dev/null";
    Output result;
    std::FILE* pipe = popen(command.c_str(), "r");
    // If the pipe cannot be opened, the output stays empty and the status stays -1, so the status
    // expectations fail.
    if (pipe == nullptr) return result;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, got);
    const int status = pclose(pipe);
    // A program ended by a signal gives -1 rather than its signal number.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Runs of spaces and line breaks as one space: the help wraps and pads texts.
std::string flattened(const std::string& text) {
    std::string flat;
    for (char c : text) {
        // Tabs are not counted as blanks. Leading blanks are dropped because flat is still empty,
        // and a trailing run becomes one space: "a \n  b\n" gives "a b ".
        const bool blank = c == ' ' || c == '\n';
        if (!blank) flat += c;
        else if (!flat.empty() && flat.back() != ' ') flat += ' ';
    }
    return flat;
}

std::string row_as_shown(const char* program, const HelpRow& row) {
    switch (row.kind) {
        case HelpRow::kAbout: return std::string(program) + ": " + row.text;
        case HelpRow::kSection: return row.text;
        case HelpRow::kKey: return std::string(row.keys) + " " + row.text;
    }
    return "";
}

TEST(ProgramInfo, HelpShowsEveryRowOfTheKeyTableInOrder) {
    for (const Program& program : programs()) {
        SCOPED_TRACE(program.name);
        const Output help = run(program.name, "--help");
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind(std::string("Usage: ") + program.name + " ", 0), 0u) << help.out;
        const std::string flat = flattened(help.out);
        std::size_t from = 0;
        for (const HelpRow& row : program.rows) {
            // The space on each side makes a row match only whole words, so "q Quit" cannot match
            // inside "aq Quits".
            const std::string shown = " " + flattened(row_as_shown(program.name, row)) + " ";
            const std::size_t at = flat.find(shown, from);
            if (at == std::string::npos) {
                ADD_FAILURE() << "missing, or out of order: \"" << shown << "\" in\n" << help.out;
                break;
            }
            // The next search starts on this row's trailing space, so neighbouring rows can share
            // one separator. For flat " a b c ", " a b " is found at 0 with size 5, so from
            // becomes 4, where " c " is found.
            from = at + shown.size() - 1;
        }
    }
}

TEST(ProgramInfo, VersionNamesTheProgramThePackageAndItsVersion) {
    for (const Program& program : programs()) {
        SCOPED_TRACE(program.name);
        const Output version = run(program.name, "--version");
        EXPECT_EQ(version.status, 0);
        // The whole output must match exactly, including its single trailing newline.
        EXPECT_EQ(version.out, std::string(program.name) + " (opengl-scenes) " + scenes::kPackageVersion + "\n");
    }
}

}  // namespace
