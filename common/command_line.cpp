/*
 * Prints the help and version texts. print_help sizes a key column from the widest key, capped at
 * 16, then writes each row, and wrap breaks every text at spaces so that no line passes column 79.
 */
#include "command_line.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "version.h"

namespace scenes {

namespace {

// Wider key columns would leave too little of a terminal's 80 for the text.
constexpr std::size_t kMaxKeyColumn = 16;
constexpr std::size_t kLineWidth = 79;

// Writes text from column `indent` on, broken at spaces before kLineWidth;
// the first line starts wherever the cursor stands (`column`).
void wrap(std::FILE* out, const std::string& text, std::size_t column, std::size_t indent) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.size();
        if (column + (end - start) > kLineWidth) {
            // The search for a space starts at the last character that still fits: with column 30
            // and start 0, it looks back from position 49.
            const std::size_t space = text.rfind(' ', start + (kLineWidth - column));
            // A word longer than the line stays whole.
            end = space != std::string::npos && space > start ? space : text.find(' ', start);
            if (end == std::string::npos) end = text.size();
        }
        std::fprintf(out, "%.*s\n", static_cast<int>(end - start), text.c_str() + start);
        // Skipping the space that ended the line keeps the next line from starting with it.
        start = end < text.size() ? end + 1 : end;
        if (start < text.size()) std::fprintf(out, "%*s", static_cast<int>(indent), "");
        column = indent;
    }
}

}  // namespace

InfoRequest info_requested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // Arguments are scanned from the first one after the program name, so whichever of --help
        // and --version comes first wins.
        if (std::strcmp(argv[i], "--help") == 0) return InfoRequest::kHelp;
        if (std::strcmp(argv[i], "--version") == 0) return InfoRequest::kVersion;
    }
    return InfoRequest::kNone;
}

void print_help(std::FILE* out, const char* program, const HelpRow* rows, std::size_t count) {
    std::size_t column = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (rows[i].kind == HelpRow::kKey) column = std::max(column, std::strlen(rows[i].keys));
    column = std::min(column, kMaxKeyColumn);

    std::fprintf(out, "Usage: %s [GLUT option]...\n       %s --help | --version\n", program, program);
    for (std::size_t i = 0; i < count; ++i) {
        const HelpRow& row = rows[i];
        switch (row.kind) {
            case HelpRow::kAbout:
                std::fprintf(out, "%s: ", program);
                // The about text continues after "PROGRAM: " and wraps with an indent of 2.
                wrap(out, row.text, std::strlen(program) + 2, 2);
                break;
            case HelpRow::kSection:
                std::fprintf(out, "\n");
                wrap(out, row.text, 0, 2);
                break;
            case HelpRow::kKey: {
                // Keys wider than the column get a line of their own.
                const std::size_t width = std::strlen(row.keys);
                // Key text starts at column + 4: two spaces of indent, the key column and two
                // spaces. With 7 as the widest key, the text starts at column 11. A 20-character
                // key is above the cap of 16, so it goes on its own line and its text is indented
                // 20 on the next.
                if (width > column) std::fprintf(out, "  %s\n%*s", row.keys, static_cast<int>(column + 4), "");
                else std::fprintf(out, "  %-*s  ", static_cast<int>(column), row.keys);
                wrap(out, row.text, column + 4, column + 4);
                break;
            }
        }
    }
    std::fprintf(out, "\nAny other argument goes to GLUT (-display NAME, -sync, ...).\nMore in the manual: man %s\n", program);
}

void print_version(std::FILE* out, const char* program) {
    std::fprintf(out, "%s (%s) %s\n", program, SCENES_PACKAGE, kPackageVersion);
}

}  // namespace scenes
