/*
 * Tests the command-line helpers shared by the programs. `info_requested` picks out an exact
 * `--help` or `--version`, `print_help` lays rows out in aligned, wrapped columns, and
 * `print_version` names the program and the package. `requested` builds an argv the way `main`
 * would get one, and `printed` captures what a printer writes to a `FILE*` as a string.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "version.h"
#include "key_tables.h"

namespace {

using scenes::HelpRow;
using scenes::InfoRequest;

// `args` is taken by value, so its strings outlive the call and `data()` gives the writable
// `char*` argv needs. The null entry ends argv like `main`'s, and argc leaves it out.
scenes::InfoRequest requested(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return scenes::info_requested(static_cast<int>(args.size()), argv.data());
}

template <class Print>
std::string printed(Print print) {
    // `ftell` after printing gives the byte count, so the buffer is sized first. The text is then
    // read back after a rewind and trimmed to what `fread` returned.
    std::FILE* out = std::tmpfile();
    print(out);
    std::string text(static_cast<std::size_t>(std::ftell(out)), '\0');
    std::rewind(out);
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    return text;
}

std::string help(const char* program, const std::vector<HelpRow>& rows) {
    return printed([&](std::FILE* out) { scenes::print_help(out, program, rows.data(), rows.size()); });
}

// `-help`, `--helpful` and `--version=1` are near misses that must not count. GLUT options such as
// `-display :1` are passed over, and of `--help` and `--version` whichever comes first decides.
TEST(InfoRequest, OnlyTheExactOptionsCountAndTheFirstOneWins) {
    EXPECT_EQ(requested({"prog"}), InfoRequest::kNone);
    EXPECT_EQ(requested({"prog", "-display", ":1", "-sync"}), InfoRequest::kNone);
    EXPECT_EQ(requested({"prog", "-help", "--helpful", "--version=1"}), InfoRequest::kNone);
    EXPECT_EQ(requested({"prog", "-display", ":1", "--help"}), InfoRequest::kHelp);
    EXPECT_EQ(requested({"prog", "--version", "--help"}), InfoRequest::kVersion);
    EXPECT_EQ(requested({"prog", "--help", "--version"}), InfoRequest::kHelp);
}

// One key column serves every section. It is the longest key, "no button" (9), plus two spaces, so
// "a" is followed by ten spaces and every text starts at column 13.
TEST(Help, UsageAboutSectionsAndKeysInAlignedColumns) {
    const std::string text = help("demo", {SCENES_ABOUT("a demo") SCENES_SECTION("Keys:")
                                               SCENES_KEY("a", "first") SCENES_KEY("Page Up", "second")
                                                   SCENES_SECTION("Mouse:") SCENES_KEY("no button", "third")});
    EXPECT_EQ(text,
              "Usage: demo [GLUT option]...\n"
              "       demo --help | --version\n"
              "demo: a demo\n"
              "\n"
              "Keys:\n"
              "  a          first\n"
              "  Page Up    second\n"
              "\n"
              "Mouse:\n"
              "  no button  third\n"
              "\nAny other argument goes to GLUT (-display NAME, -sync, ...).\nMore in the manual: man demo\n");
}

// Texts start at column 20 here. "k" plus its first eleven words ends at 20 + 55 = 75, and adding
// " twelve" would reach 82, past the 79 the tables test allows, so the rest wraps under the
// column. A key too wide for the column takes the line alone and its text starts the next one.
TEST(Help, LongTextsWrapUnderTheirColumnAndLongKeysGetALineOfTheirOwn) {
    const std::string text = help(
        "demo", {SCENES_SECTION("Keys:") SCENES_KEY("k", "one two three four five six seven eight nine ten eleven twelve "
                                                      "thirteen fourteen fifteen sixteen seventeen")
                     SCENES_KEY("a key name far too wide", "short")});
    const std::string column(20, ' ');
    EXPECT_EQ(text.substr(text.find("Keys:\n")),
              "Keys:\n"
              "  k                 one two three four five six seven eight nine ten eleven\n" +
                  column + "twelve thirteen fourteen fifteen sixteen seventeen\n" +
                  "  a key name far too wide\n" + column + "short\n" +
                  "\nAny other argument goes to GLUT (-display NAME, -sync, ...).\nMore in the manual: man demo\n");
}

TEST(Version, NamesTheProgramThePackageAndItsVersion) {
    EXPECT_EQ(printed([](std::FILE* out) { scenes::print_version(out, "gymnast"); }),
              std::string("gymnast (opengl-scenes) ") + scenes::kPackageVersion + "\n");
}

// The programs' own tables: a word of what the program is first, then
// sections, each key row under one, so the manual page and the site's table
// can be made from them; and a help that fits a terminal of 80 columns.
using scenes_tests::Program;
using scenes_tests::programs;

// Each table must start with an about row followed by a section row, and no later row may be an
// about or have empty text. Every line of the resulting help must fit within 79 characters.
TEST(ProgramKeyTables, AboutFirstThenKeysUnderSectionsAndTheHelpFitsATerminal) {
    for (const Program& program : programs()) {
        SCOPED_TRACE(program.name);
        ASSERT_GE(program.rows.size(), 2u);
        EXPECT_EQ(program.rows[0].kind, HelpRow::kAbout);
        EXPECT_EQ(program.rows[1].kind, HelpRow::kSection);
        for (std::size_t i = 1; i < program.rows.size(); ++i) {
            EXPECT_NE(program.rows[i].kind, HelpRow::kAbout);
            EXPECT_NE(std::string(program.rows[i].text), "");
        }
        std::istringstream lines(help(program.name, program.rows));
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    }
}

}  // namespace
