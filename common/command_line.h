#pragma once
// --help and --version, answered before GLUT starts, so neither opens a
// window nor needs a display. Any other argument is left for glutInit.
//
// A program's help is its key table: one file of rows beside its main
// (<program>.keys), written with the macros below and included into an array
// of HelpRow. The same file makes the manual page's key list and the web
// page's key table (cmake/key_table.cmake), so the keys are written once.

#include <cstddef>
#include <cstdio>

namespace scenes {

struct HelpRow {
    enum Kind { kAbout, kSection, kKey };
    Kind kind;
    const char* keys;  // kKey only: "d / D", "Page Up"
    const char* text;  // what the program is, a section's title, or what the keys do
};

enum class InfoRequest { kNone, kHelp, kVersion };

// The first --help or --version among the arguments, if any.
InfoRequest info_requested(int argc, char** argv);

void print_help(std::FILE* out, const char* program, const HelpRow* rows, std::size_t count);
void print_version(std::FILE* out, const char* program);

// Prints what the arguments ask for and returns true (main then returns 0),
// or returns false when they ask for neither.
template <std::size_t N>
bool answer_info_request(int argc, char** argv, const char* program, const HelpRow (&rows)[N]) {
    switch (info_requested(argc, argv)) {
        case InfoRequest::kHelp: print_help(stdout, program, rows, N); return true;
        case InfoRequest::kVersion: print_version(stdout, program); return true;
        case InfoRequest::kNone: break;
    }
    return false;
}

}  // namespace scenes

// The rows of a key table file. Texts hold no '"' or '\', so the manual
// page and the site's table can take them as they stand.
#define SCENES_ABOUT(text) {scenes::HelpRow::kAbout, "", text},
#define SCENES_SECTION(title) {scenes::HelpRow::kSection, "", title},
#define SCENES_KEY(keys, action) {scenes::HelpRow::kKey, keys, action},
