/*
 * Decides the folder a relative data file is read from. A non-empty variable named after the
 * program wins; otherwise the executable's folder if it holds the file; otherwise the installed
 * share folder if it exists; otherwise the executable's folder again. missing_file_note describes
 * the same order for an error message. this_program gathers the executable's folder and name from
 * /proc and the variable's value from the environment.
 */
#include "data_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace data_dir {

namespace {

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool is_folder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool named_by_variable(const Where& where) { return where.variable != nullptr && *where.variable != '\0'; }

// From the executable's folder.
std::string installed_folder(const std::string& program) { return "../share/" SCENES_PACKAGE "/" + program + "/"; }

}  // namespace

std::string variable_name(const std::string& program) {
    std::string name;
    // Letters are upper-cased and every other character becomes an underscore, so "my-demo 2"
    // gives MY_DEMO_2_DATA_DIR.
    for (unsigned char c : program) name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    return name + "_DATA_DIR";
}

std::string choose(const Where& where, const std::string& file) {
    if (named_by_variable(where)) return with_slash(where.variable);
    // With no executable folder known, the empty prefix leaves the name relative to the current
    // folder.
    if (where.exe_folder.empty()) return "";
    const std::string beside = with_slash(where.exe_folder);
    if (exists(beside + file)) return beside;
    const std::string installed = beside + installed_folder(where.program);
    // Neither holds the file: name the folder a user would look in.
    return is_folder(installed) ? installed : beside;
}

std::string missing_file_note(const Where& where) {
    const std::string variable = variable_name(where.program);
    if (named_by_variable(where)) {
        // A variable that names an existing folder leaves the note empty, and the texture loader
        // then prints no second line.
        if (is_folder(where.variable)) return "";
        return "data folder tried: " + with_slash(where.variable) + " (named by " + variable +
               "), not a folder; unset, the program looks beside itself, then in " + installed_folder(where.program);
    }
    if (where.exe_folder.empty()) return "data folder tried: the current folder; " + variable + " names another";
    const std::string beside = with_slash(where.exe_folder);
    return "data folders tried: " + beside + ", " + beside + installed_folder(where.program) + "; " + variable +
           " names another";
}

Where this_program() {
    Where where;
    std::string exe(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", exe.data(), exe.size());
    // readlink adds no terminating zero, and a result that fills the whole buffer may be cut
    // short, so only a shorter length is accepted.
    if (length > 0 && static_cast<std::size_t>(length) < exe.size()) {
        exe.resize(static_cast<std::size_t>(length));
        const std::size_t slash = exe.rfind('/');
        where.exe_folder = exe.substr(0, slash + 1);
        where.program = exe.substr(slash + 1);
    }
    if (where.program.empty()) where.program = program_invocation_short_name;
    where.variable = std::getenv(variable_name(where.program).c_str());
    return where;
}

}  // namespace data_dir

std::string data_path(const std::string& name) {
    // Names starting with '/' are used as given and skip the folder search.
    if (!name.empty() && name.front() == '/') return name;
    return data_dir::choose(data_dir::this_program(), name) + name;
}
